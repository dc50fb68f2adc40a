"""The shop: the main shop popup (every section on one scrolled sheet, three cells a row), the small
remove-ads shop, the go-to-shop prompt, the bomb window and the two small confirmations."""
from . import style
from .widgets import (button, call, centred, component, icon, image, label, node, page, stretch, text,
                      window)
from .widgets_game import ref

SHOP = "UIShopPopup"
CONTENT = "bg/scroll/Viewport/Content"
WIDTH = 1040
CELL_W, CELL_H = style.SHAPES["shopCell"]
ROW_GAP = 10
TITLE_H = 56


def at_top(size, y, x=0):
    """A box hanging from the parent's top edge, `y` below it, centred across it (offset x)."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [x, -y],
            "sizeDelta": list(size)}


def coin(name, rect, kind):
    return icon(name, rect, "Textures/coins/" + kind)


# ---------------------------------------------------------------- one good of a list


def price_bar():
    """The strip under a good: one of the four price labels shows, by the way it is paid."""
    rect = centred((CELL_W - 20, 56), at=(0, -(CELL_H // 2) + 36))
    return node("priceBg", rect, [image("priceBar")], [
        text("costText", stretch(), "$99.99", size="small", fit=True),
        label("freeText", centred((200, 52), at=(20, 0)), 124, size="small", fit=True, active=False,
              children=[coin("icon", centred((40, 40), at=(-125, 0)), "diamond")]),
        text("diamondText", centred((180, 52), at=(24, 0)), "99999", size="small", fit=True, active=False,
             children=[coin("icon", centred((44, 44), at=(-115, 0)), "diamond")]),
        label("skinCostText", stretch(), 226, size="small", fit=True, active=False),
    ])


def shop_cell(name):
    """A good of the diamond, gold and skin lists; the cell fills it from its goods row and takes the
    background of the way it is paid."""
    children = [
        # Drawn with the backgrounds' rounded outline, so that no corner shows past them.
        node("light", stretch(), [component("Image", type="Sliced", sprite="Textures/shopIcon/cellGlow",
                                            color=style.PALETTE["cellLight"], raycastTarget=False)],
             active=False),
        icon("icon", centred((100, 100), at=(-90, 30)), "Textures/shopIcon/shop_20"),
        text("numText", centred((170, 60), at=(60, 56)), "10000", size="small", fit=True),
        label("nameText", centred((170, 60), at=(60, 56)), 226, size="tiny", fit=True, active=False),
        node("addBg", centred((180, 44), at=(60, 6)), [image("priceBar", raycast=False)], [
            label("addText", stretch(), 89, size="tiny", fit=True),
        ]),
        node("redDot", centred((28, 28), at=(CELL_W // 2 - 20, CELL_H // 2 - 20)),
             [image("redDot", raycast=False)]),
        price_bar(),
    ]
    backs = {"_%sImgBg" % way: "Textures/shopIcon/cell" + way.capitalize() for way in ("cost", "free", "diamond")}
    cell = component("UIShopPopupCoinItem", _moneyRect=ref("bg/top/money/icon"),
                     _diamondRect=ref("bg/top/diamond/icon"), **backs)
    return node(name, centred("shopCell", at=(0, 0)),
                [component("Image", type="Sliced", sprite=backs["_costImgBg"]), component("Button"), cell], children)


def cell_list(panel, goods_type, rows, title):
    """A section: its title and a list whose first row the list clones, three cells a row."""
    row = node("row", at_top((WIDTH, CELL_H), 0), [component("UIShopPopupCoinsNode", _goodsType=goods_type)], [
        dict(shop_cell("cell%d" % i), rect=centred("shopCell", at=((i - 1) * (CELL_W + 10), 0)))
        for i in range(3)
    ])
    height = TITLE_H + rows * CELL_H + (rows - 1) * ROW_GAP
    scroller = component("ScrollRectEx", cellHeight=CELL_H, cellWidth=WIDTH, cellPadiding=ROW_GAP, viewCount=rows)
    lst = node("list", at_top((WIDTH, height - TITLE_H), TITLE_H), [scroller], [
        # Rows are placed from the content's origin, which sits on the list's top edge.
        node("Viewport", stretch(), children=[node("Content", at_top((WIDTH, 0), 0), children=[row])]),
    ])
    return height, [title, lst]


# ---------------------------------------------------------------- packs


def price_pair(struck=True):
    """The price on its bar, and above it the struck-out higher price."""
    out = [node("bar", centred((150, 60), at=(0, -31)), [image("priceBar", raycast=False)]),
           text("curCostText", centred((144, 56), at=(0, -31)), "$99.99", size="small", fit=True)]
    if struck:
        out += [text("oldCostText", centred((144, 44), at=(0, 31)), "$499.95", size="tiny", fit=True),
                node("strike", centred((130, 4), at=(0, 31)), [image("strike", raycast=False)])]
    return out


def pack_face(name_id, struck=True):
    """What every store pack shows: its name, its gold and diamonds, its price and a struck-out one."""
    return [
        label("nameText", centred((300, 50), at=(-75, 44)), name_id, size="small", fit=True),
        coin("moneyIcon", centred((36, 36), at=(-130, -4)), "money"),
        text("moneyText", centred((96, 44), at=(-62, -4)), "0", size="tiny", fit=True),
        coin("diamondIcon", centred((36, 36), at=(4, -4)), "diamond"),
        text("diamondText", centred((90, 44), at=(66, -4)), "0", size="tiny", fit=True),
        node("costGo", centred((150, 130), at=(170, -5)), children=price_pair(struck)),
    ]


def face_refs(base):
    """The texts every pack's component holds; `base` is the pack's path in its screen."""
    return {"_curCostText": ref(base + "/costGo/curCostText"), "_oldCostText": ref(base + "/costGo/oldCostText"),
            "_moneyText": ref(base + "/moneyText"), "_diamondText": ref(base + "/diamondText")}


def gift_item(name, name_id, all_ads, picture, base):
    children = [icon("icon", centred((80, 80), at=(-205, -25)), picture)] + pack_face(name_id)
    children.append(node("batteryBg", centred((56, 56), at=(-60, -48)), [image("priceBar", raycast=False)], [
        icon("batteryIcon", stretch(), "Textures/shopIcon/shop_50"),
    ], active=False))
    children.append(node("grayGo", stretch(), [image("sold", raycast=False)], [
        label("ownedText", centred((300, 60)), 226, size="small", fit=True),
    ], active=False))
    refs = dict(face_refs(base), _icon=ref(base + "/icon"), _diamondBgGo=ref(base + "/diamondIcon"),
                _batteryBgGo=ref(base + "/batteryBg"), _batteryIcon=ref(base + "/batteryBg/batteryIcon"),
                _costGo=ref(base + "/costGo"), _grayGo=ref(base + "/grayGo"))
    return node(name, centred("shopPack"),
                [image("cell"), component("Button"), component("UIShopPopupGiftItem", _isRemoveAllAds=all_ads, **refs)],
                children)


def gun_item(name, name_id, max_gun, picture, base):
    children = [icon("icon", centred((80, 80), at=(-205, -25)), picture)] + pack_face(name_id)
    refs = dict(face_refs(base), _nameTexts=[ref(base + "/nameText")], _lvTexts=[])
    return node(name, centred("shopPack"),
                [image("cell"), component("Button"), component("UIShopPopupGiftGunItem", _isMaxGun=max_gun, **refs)],
                children)


def single_item(name, kind, goods_id, field, value, name_id, picture, x, base):
    face = [
        icon("icon", centred((80, 80), at=(-110, 20)), picture),
        label("nameText", centred((180, 50), at=(50, 44)), name_id, size="tiny", fit=True),
        text("diamondText", centred((110, 40), at=(90, -2)), "", size="tiny", fit=True),
        text("moneyText", centred((110, 40), at=(-20, -2)), "", size="tiny", fit=True),
        node("costGo", centred((300, 50), at=(0, -46)), [image("priceBar", raycast=False)], [
            text("curCostText", centred((140, 46), at=(-70, 0)), "$9.99", size="tiny", fit=True),
            text("oldCostText", centred((140, 46), at=(70, 0)), "$19.98", size="tiny", fit=True),
            node("strike", centred((110, 4), at=(70, 0)), [image("strike", raycast=False)]),
        ]),
    ]
    fields = dict({"_goodsId": goods_id, field: value}, **face_refs(base))
    return node(name, centred((330, 150), at=(x, 0)), [image("cell"), component("Button"), component(kind, **fields)],
                face)


def gift_block():
    left, right = -(WIDTH // 4) - 3, WIDTH // 4 + 3
    base = CONTENT + "/giftGo/"
    return node("giftGo", at_top((WIDTH, 310), 0), children=[
        node("removeAdNode", centred((510, 310), at=(left, 0)), children=[
            node("removeAllAdsGo", centred("shopPack", at=(0, 80)), children=[
                gift_item("item", 1401, True, "Textures/shopIcon/shop_1", base + "removeAdNode/removeAllAdsGo/item")]),
            node("removePopupAdsGo", centred("shopPack", at=(0, -80)), children=[
                gift_item("item", 1402, False, "Textures/shopIcon/shop_2", base + "removeAdNode/removePopupAdsGo/item")]),
        ]),
        node("minGunGo", centred("shopPack", at=(right, 80)), children=[
            gun_item("item", 1403, False, "Textures/shopIcon/shop_12", base + "minGunGo/item")]),
        node("maxGunGo", centred("shopPack", at=(right, -80)), children=[
            gun_item("item", 1404, True, "Textures/shopIcon/shop_13", base + "maxGunGo/item")]),
    ])


def pack_panels(y):
    skill = node("skillPanel", at_top((340, 150), y, x=-(WIDTH - 340) // 2), children=[
        node("gifts", stretch(), [component("UIShopPopupGiftPanel")], [
            single_item("skill", "UIShopPopupSkillGiftItem", 60, "_type", "ufo", 1411,
                        "Textures/shopIcon/shop_60", 0, CONTENT + "/skillPanel/gifts/skill"),
        ]),
    ])
    cannons = node("cannonPanel", at_top((690, 150), y, x=(WIDTH - 690) // 2), children=[
        node("gifts", stretch(), [component("UIShopPopupGiftPanel")], [
            single_item("cannon8", "UIShopPopupSingleGunItem", 50, "_ballType", "light", 1409,
                        "Textures/shopIcon/shop_50", -172, CONTENT + "/cannonPanel/gifts/cannon8"),
            single_item("cannon9", "UIShopPopupSingleGunItem", 51, "_ballType", "turn", 1410,
                        "Textures/shopIcon/shop_51", 172, CONTENT + "/cannonPanel/gifts/cannon9"),
        ]),
    ])
    return [skill, cannons]


def boom_item(name, x):
    """A bomb pack; its bombs fly to the section's bomb count."""
    item = component("UIShopPopupBoomItem", _winBoomImg=ref(CONTENT + "/boomPanel/boomIcon"))
    return node(name, centred((330, 140), at=(x, -20)), [image("cell"), component("Button"), item], [
        icon("icon", centred((90, 90), at=(-100, 0)), "Textures/shopIcon/shop_40"),
        text("numText", centred((120, 60), at=(20, 30)), "x5", size="small", fit=True),
        node("priceBg", centred((190, 50), at=(50, -35)), [image("priceBar", raycast=False)], [
            text("diamondText", centred((120, 46), at=(20, 0)), "999", size="tiny", fit=True,
                 children=[coin("icon", centred((36, 36), at=(-85, 0)), "diamond")]),
        ]),
    ])


def section(name, y, height, children):
    return node(name, at_top((WIDTH, height), y), [image("section", raycast=False)], children)


def title(text_id, name="title"):
    return label(name, at_top((WIDTH - 40, TITLE_H - 6), 0), text_id, size="small", fit=True)


def shop_content():
    y = 0
    parts = [gift_block()]
    y += 320
    parts += pack_panels(y)
    y += 160
    for panel, goods, rows, head in (("diamondPanel", "Diamond", 2, title(104)),
                                     ("moneyPanel", "Gold", 1, title(172)),
                                     ("skinPanel", "Skin", 1, title(228, "skinTimeText"))):
        height, children = cell_list(panel, goods, rows, head)
        parts.append(section(panel, y, height, children))
        y += height + 10
    parts.append(section("boomPanel", y, 190, [
        label("title", at_top((600, TITLE_H - 6), 0, x=-200), 111, size="small", fit=True),
        icon("boomIcon", at_top((50, 50), 0, x=300), "Textures/shopIcon/shop_40"),
        text("boomText", at_top((140, 50), 0, x=400), "999", size="small", fit=True),
        boom_item("boom0", -175),
        boom_item("boom1", 175),
    ]))
    y += 190
    return node("Content", at_top((1080, y), 0), children=parts), y


def top_bar():
    close = button("CloseBtn", at=(470, 0), size="closeButton", on_click=call(SHOP, "OnCloseBtnClick"),
                   children=[icon("x", centred((60, 60)), "Textures/shopIcon/close")])
    return node("top", at_top((1080, 140), 0), [image("section")], [
        label("title", centred((300, 70), at=(0, 0)), 135, size="title", fit=True),
        node("money", centred((300, 70), at=(-370, 0)), [image("priceBar", raycast=False)], [
            coin("icon", centred((56, 56), at=(-115, 0)), "money"),
            text("moneyText", centred((210, 60), at=(30, 0)), "999.99K", size="small", fit=True),
        ]),
        node("diamond", centred((260, 70), at=(250, 0)), [image("priceBar", raycast=False)], [
            coin("icon", centred((56, 56), at=(-95, 0)), "diamond"),
            text("diamondText", centred((170, 60), at=(25, 0)), "99999", size="small", fit=True),
        ]),
        close,
    ])


def shop_refs():
    """What the shop's component holds of its screen."""
    c = CONTENT + "/"
    gift = c + "giftGo/"
    refs = {
        "_boomText": ref(c + "boomPanel/boomText", "Text"),
        "_boomPanel": ref(c + "boomPanel"),
        "_itemList_boom": [ref(c + "boomPanel/boom%d" % i, "UIShopPopupBoomItem") for i in range(2)],
        "_bg": ref("bg"),
        "_diamondText": ref("bg/top/diamond/diamondText", "Text"),
        "_moneyText": ref("bg/top/money/moneyText", "Text"),
        "_closeBtn": ref("bg/top/CloseBtn", "Button"),
        "_content": ref(CONTENT),
        "_giftGo": ref(c + "giftGo"),
        "_removeAdNode": ref(gift + "removeAdNode"),
        "_removeAllAdsGo": ref(gift + "removeAdNode/removeAllAdsGo"),
        "_removeAllAdsItem": ref(gift + "removeAdNode/removeAllAdsGo/item", "UIShopPopupGiftItem"),
        "_removePopupAdsGo": ref(gift + "removeAdNode/removePopupAdsGo"),
        "_removeAdsItem": ref(gift + "removeAdNode/removePopupAdsGo/item", "UIShopPopupGiftItem"),
        "_minGunGo": ref(gift + "minGunGo"),
        "_minGunBtn": ref(gift + "minGunGo/item", "UIShopPopupGiftGunItem"),
        "_maxGunGo": ref(gift + "maxGunGo"),
        "_maxGunBtn": ref(gift + "maxGunGo/item", "UIShopPopupGiftGunItem"),
        "_skinTimeText": ref(c + "skinPanel/skinTimeText", "MyText"),
        "_skillPanel": ref(c + "skillPanel"),
        "_skillGiftPanel": ref(c + "skillPanel/gifts", "UIShopPopupGiftPanel"),
        "_cannonPanel": ref(c + "cannonPanel"),
        "_cannonGiftPanel": ref(c + "cannonPanel/gifts", "UIShopPopupGiftPanel"),
    }
    # The cell lists place their rows themselves and have no scroll view of their own: only the content
    # moves.
    for field, panel in (("diamond", "diamondPanel"), ("money", "moneyPanel"), ("skin", "skinPanel")):
        refs["_diamonePanel" if field == "diamond" else "_%sPanel" % field] = ref(c + panel)
        refs["_scrollViewEx_" + field] = ref(c + panel + "/list", "ScrollRectEx")
    return refs


def shop_popup():
    content, height = shop_content()
    view = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0], "sizeDelta": [0, -150]}
    viewport = node("Viewport", stretch(), [image("clear", raycast=True), component("Mask")], [content])
    bg = node("bg", centred(style.DESIGN), [image("window"), component("CanvasGroup")], [
        top_bar(),
        node("scroll", view, children=[viewport]),
    ])
    return page(SHOP, component(SHOP, **shop_refs()), image("dim"), children=[bg])


# ---------------------------------------------------------------- the small screens


def small_shop():
    name = "UIShopPopup_Min"
    gift = node("giftGo", centred((WIDTH, 340), at=(0, 0)), children=[
        node("removeAllAdsGo", centred("shopPack", at=(0, 85)), children=[
            gift_item("item", 1401, True, "Textures/shopIcon/shop_1", "bg/giftGo/removeAllAdsGo/item")]),
        node("removePopupAdsGo", centred("shopPack", at=(0, -85)), children=[
            gift_item("item", 1402, False, "Textures/shopIcon/shop_2", "bg/giftGo/removePopupAdsGo/item")]),
    ])
    close = button("CloseBtn", at=(380, 300), size="closeButton", on_click=call(name, "OnCloseBtnClick"),
                   children=[icon("x", centred((60, 60)), "Textures/shopIcon/close")])
    bg = node("bg", centred((900, 720)), [image("window"), component("CanvasGroup")], [
        label("title", centred((600, 70), at=(0, 290)), 135, size="title", fit=True), gift, close])
    refs = {"_bg": ref("bg"), "_giftGo": ref("bg/giftGo"), "_removeAllAdsGo": ref("bg/giftGo/removeAllAdsGo"),
            "_removeAllAdsItem": ref("bg/giftGo/removeAllAdsGo/item", "UIShopPopupGiftItem"),
            "_removePopupAdsGo": ref("bg/giftGo/removePopupAdsGo"),
            "_removeAdsItem": ref("bg/giftGo/removePopupAdsGo/item", "UIShopPopupGiftItem")}
    return page(name, component(name, **refs), image("dim"), children=[bg])


def small_popup(name, children, close="OnCloseBtnClick", full_close=False, refs=None):
    close_btn = button("CloseBtn", at=(370, 260), size="closeButton", on_click=call(name, close),
                       children=[icon("x", centred((60, 60)), "Textures/shopIcon/close")])
    bg = node("bg", centred("popup"), [image("window"), component("CanvasGroup")], children + [close_btn])
    backdrop = [image("dim")]
    if full_close:
        backdrop = [image("dim", raycast=True), component("Button", onClick=[call(name, close)])]
    return page(name, component(name, **(refs or {})), *backdrop, children=[bg])


def goto_shop():
    name = "UIGotoShopPopup"
    return small_popup(name, [
        label("titleText", centred((600, 70), at=(0, 240)), 172, size="title", fit=True),
        icon("icon", centred((140, 140), at=(0, 100)), "Textures/coins/money"),
        label("descText", centred((760, 180), at=(0, -60)), 173, fit=True, line_breaks=True),
        button("ConfirmBtn", at=(0, -230), caption_id=135, on_click=call(name, "OnConfirmBtnClick")),
    ], full_close=True, refs={"_confrimBtn": ref("bg/ConfirmBtn"), "_confrimBtn_Text": ref("bg/ConfirmBtn/Text")})


def boom_window():
    name = "UIShopBoomWindow"
    diamond = button("DiamondBtn", at=(-180, -200), on_click=call(name, "OnDiamondBtnClick"), children=[
        coin("icon", centred((56, 56), at=(-90, 0)), "diamond"),
        text("diamondText", centred((170, 80), at=(30, 0)), "999.99", size="button", fit=True),
    ])
    video = button("VedioBtn", at=(180, -200), on_click=call(name, "OnVedioBtnClick"), children=[
        icon("icon", centred((80, 80), at=(-90, 0)), "Textures/shopIcon/video"),
        label("Text", centred((170, 80), at=(30, 0)), 124, size="button", fit=True),
    ])
    return small_popup(name, [
        label("title", centred((600, 70), at=(0, 240)), 1214, size="title", fit=True),
        icon("icon", centred((200, 200), at=(0, 40)), "Textures/shopIcon/shop_40"),
        diamond, video,
    ], refs={"_diamondBtn": ref("bg/DiamondBtn"), "_diamondBtn_text": ref("bg/DiamondBtn/diamondText")})


def money_tip():
    name = "UIShopMoneyPopupTip"
    video = button("VedioBtn", at=(0, -220), on_click=call(name, "OnVedioBtnClick"), children=[
        icon("freeImg", centred((80, 80), at=(-90, 0)), "Textures/shopIcon/video"),
        label("Text", centred((170, 80), at=(30, 0)), 124, size="button", fit=True),
    ])
    return small_popup(name, [
        label("title", centred((600, 70), at=(0, 240)), 172, size="title", fit=True),
        icon("icon", centred((180, 180), at=(0, 60)), "Textures/coins/money"),
        text("numText", centred((500, 80), at=(0, -90)), "+999.99K", size="title", fit=True),
        video,
    ], refs={"_freeImg": ref("bg/VedioBtn/freeImg")})


def gold_tip():
    name = "UIShopPopupTip"
    confirm = button("ConfirmBtn", at=(0, -220), on_click=call(name, "OnConfirmBtnClick"), children=[
        coin("costImg", centred((56, 56), at=(-90, 0)), "diamond"),
        text("costText", centred((170, 80), at=(30, 0)), "999.99", size="button", fit=True),
    ])
    return small_popup(name, [
        label("title", centred((600, 70), at=(0, 240)), 172, size="title", fit=True),
        icon("icon", centred((180, 180), at=(0, 60)), "Textures/coins/money"),
        text("numText", centred((500, 80), at=(0, -90)), "+999.99K", size="title", fit=True),
        confirm,
    ], refs={"_costImg": ref("bg/ConfirmBtn/costImg")})


def placed(root):
    """Every box of the screen states its position: a child laid out before its parent takes a pivot off
    the centre keeps the place it had unless its own position is set again."""
    rect = root.get("rect")
    if rect is not None and "anchoredPosition" not in rect:
        rect["anchoredPosition"] = [0, 0]
    for child in root.get("children", ()):
        placed(child)
    return root


SCREENS = {path: placed(root) for path, root in {
    "Prefabs/UI/ShopPopup/UIShopPopup_1": shop_popup(),
    "Prefabs/UI/ShopPopup/UIShopPopup_Min": small_shop(),
    "Prefabs/UI/ShopPopup/UIGotoShopPopup": goto_shop(),
    "Prefabs/UI/ShopPopup/UIShopBoomWindow": boom_window(),
    "Prefabs/UI/ShopPopup/UIShopMoneyPopupTip": money_tip(),
    "Prefabs/UI/ShopPopup/UIShopPopupTip": gold_tip(),
}.items()}
