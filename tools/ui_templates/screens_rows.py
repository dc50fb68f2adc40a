"""The rows of the main page's bottom tabs (cannons, powers, props, store products). A tab's list clones
its content's first child, so each row is a node the main page puts there, not a template of its own.

Every field of a row is a child named after it; the row finds its children by those names when it is made,
wherever the list puts it. The looks the row switches between are sprites and colours on its component.

Also the go-to-shop prompt the rows open on a shortfall, a stand-in until the shop is built."""
from . import style
from .widgets import button_component, centred, component, icon, image, label, node, stand_in, stretch, text

ROW_SIZE = style.SHAPES["row"]
LOOKS = "Textures/rowLooks/"
COLORS = {"_canUpColor": "affordable", "_canUnlockColor": "affordable", "_canCostColor": "affordable",
          "_notCostColor": "short", "_notEnoughColor": "short", "_canCostColor_lv": "affordable",
          "_canNotUpColor": "plain", "_enoughColor": "affordable"}

# Button captions of the rows (language table).
UPGRADE, UNLOCK, MAX, USE, FREE = 2440, 2441, 2442, 2443, 2444


def look(*names):
    return {name: LOOKS + sprite for name, sprite in names}


def colours(*names):
    return {name: style.PALETTE[COLORS[name]] for name in names}


def filled(name, rect, placeholder, size="rowBody", align="MiddleCenter", fit=False, active=True):
    """A text the row fills at run time in the player's language: the widest it shows stands in the template.
    With `fit` a long text shrinks to its box."""
    fields = {"text": placeholder, "fontSize": style.FONT_SIZES[size], "alignment": align, "raycastTarget": False,
              "font": style.FONT, "supportRichText": True}
    if fit:
        fields.update(bestFit=True, resizeTextMinSize=20, resizeTextMaxSize=style.FONT_SIZES[size])
    return node(name, rect, [component("TextInfo", isLockFont=True), component("MyText", **fields)], active=active)


def row(name, fields, children):
    return node(name, centred(ROW_SIZE), [component(name, **fields)],
                [node("_itemBg", stretch(), [component("Image", type="Sliced", sprite=LOOKS + "notUp", raycastTarget=False)])] +
                children)


def row_button(name, at, method, owner, children, size="rowButton", active=True, sprite="canUp"):
    # The row wires its buttons itself (the method named here): a template call would have to name the row
    # by its path from whatever template the tab's list is part of.
    del owner, method
    out = node(name, centred(size, at), [component("Image", type="Sliced", sprite=LOOKS + sprite), button_component()], children)
    if not active:
        out["active"] = False
    return out


def price(bg_name, icon_name, text_name, at=(0, -30), width=250):
    """A price strip: the currency icon and the amount on a background."""
    return node(bg_name, centred((width, 56), at), [component("Image", type="Sliced", sprite=LOOKS + "canCost", raycastTarget=False)], [
        icon(icon_name, centred((48, 48), at=(-width / 2 + 32, 0)), "Textures/coins/money"),
        text(text_name, centred((width - 70, 50), at=(28, 0)), "888.88K", size="rowBody"),
    ])


def hidden(name, rect=None):
    return node(name, rect or centred((10, 10)), active=False)


def cannon_row():
    name = "UIBatteryUpPanelItem"
    fields = dict(look(("_canUpImg", "canUp"), ("_notUpImg", "notUp"), ("_canUnlockImg", "canUnlock"),
                       ("_notUnlockImg", "notUnlock"), ("_canCostImg", "canCost"), ("_notCostImg", "notCost"),
                       ("_notEnoughImg_lock", "lockShut"), ("_enoughImg_lock", "lockOpen")),
                  **colours("_canUpColor", "_canUnlockColor", "_canCostColor", "_notCostColor", "_notEnoughColor",
                            "_canCostColor_lv"))
    upgrade = node("_unlockGo", centred((300, 190), at=(340, 0)), children=[
        row_button("_upBtn_1", (0, -8), "OnUpBtnClick_1", name, [
            label("_lvText_1", centred((260, 56), at=(0, 30)), UPGRADE, size="rowBody"),
            price("_costType_1Bg", "_costType_1", "_costText_1"),
            filled("_conditionText_1", centred((270, 56), at=(0, -30)), "Needs Laser at level 10", fit=True,
                   active=False),
        ]),
        node("_maxGo_1", centred((260, 120)), children=[
            icon("MaxIcon", centred((80, 80), at=(-70, 0)), LOOKS + "max"),
            label("MaxText", centred((150, 70), at=(50, 0)), MAX, size="rowTitle"),
        ], active=False),
        hidden("_maxBtn"),
        icon("_upImg", centred((56, 56), at=(130, 62)), LOOKS + "arrow"),
    ])
    lock = node("_lockGo", centred((300, 190), at=(340, 0)), children=[
        row_button("_unlockBtn", (0, -8), "OnUnlockBtnClick", name, [
            filled("_Text_lock", centred((260, 56), at=(0, 30)), "Unlock"),
            node("_costType_lockBg", centred((250, 56), at=(0, -30)),
                 [component("Image", type="Sliced", sprite=LOOKS + "canCost", raycastTarget=False)], [
                     icon("_costType_lock", centred((48, 48), at=(-93, 0)), "Textures/coins/money"),
                     filled("_costText_lock", centred((240, 50)), "Purchase only"),
                 ]),
        ], sprite="canUnlock"),
        icon("_lock_RedDot", centred((36, 36), at=(130, 60)), "Textures/rowLooks/video"),
        hidden("_unlockDescGo"),
        # The lock over the cannon's place, left of the block.
        node("_lockImg", centred((100, 100), at=(-745, 12)), children=[icon("_lockImage", stretch(), LOOKS + "lockShut")]),
    ], active=False)
    # The lock caption is a language text the row leaves as it is.
    lock["children"][0]["children"][0] = label("_Text_lock", centred((260, 56), at=(0, 30)), UNLOCK, size="rowBody")
    return row(name, fields, [
        icon("_icon", centred((150, 150), at=(-405, 12)), "Textures/Decks/deck_general"),
        text("_lvT", centred((170, 44), at=(-405, -76)), "LV 10", size="rowBody"),
        filled("_name", centred((420, 60), at=(-95, 56)), "Cannon", size="rowTitle", align="MiddleLeft"),
        filled("_lvText", centred((420, 48), at=(-95, 0)), "Cooldown 0.66", align="MiddleLeft"),
        filled("_att2Text", centred((420, 48), at=(-95, -52)), "Duration 1.8", align="MiddleLeft"),
        hidden("_notEnoughGo"),
        upgrade,
        lock,
    ])


def power_row():
    name = "UIPowerPanelItem"
    fields = dict(look(("_canUpImg", "canUp"), ("_notUpImg", "notUp"), ("_canCostImg", "canCost"),
                       ("_notCostImg", "notCost")),
                  **colours("_canUpColor", "_canNotUpColor", "_notEnoughColor", "_enoughColor", "_canCostColor_lv"))
    return row(name, fields, [
        icon("_icon", centred((150, 150), at=(-405, 0)), "Textures/Power/power"),
        filled("_name", centred((380, 60), at=(-115, 40)), "Accuracy", size="rowTitle", align="MiddleLeft"),
        text("_lvText", centred((380, 50), at=(-115, -30)), "LV 20", size="rowBody", align="MiddleLeft"),
        row_button("_descBtn", (60, -30), "OnDescBtnClick", name, [], size=(90, 90), sprite="canCost"),
        icon("DescIcon", centred((70, 70), at=(60, -30)), LOOKS + "info"),
        row_button("_upBtn", (340, -8), "OnUpBtnClick", name, [
            label("Caption", centred((260, 56), at=(0, 30)), UPGRADE, size="rowBody"),
            price("_costType_Bg", "_costType", "_costText"),
        ]),
        node("_maxBtn", centred((260, 120), at=(340, 0)), children=[
            icon("MaxIcon", centred((80, 80), at=(-70, 0)), LOOKS + "max"),
            label("MaxText", centred((150, 70), at=(50, 0)), MAX, size="rowTitle"),
        ], active=False),
        icon("_upImg", centred((56, 56), at=(470, 62)), LOOKS + "arrow"),
        hidden("_notEnoughGo"),
    ])


def prop_row():
    name = "UIPropUpPanelItem"
    fields = dict(look(("_canUpImg", "canUp"), ("_notUpImg", "notUp"), ("_canCostImg", "canCost"),
                       ("_notCostImg", "notCost")), **colours("_canCostColor", "_notCostColor"))
    return row(name, fields, [
        icon("_icon", centred((150, 150), at=(-405, 0)), "Textures/propIcon/prop_batteryUpSpeed"),
        filled("_nameText", centred((420, 110), at=(-95, 30)), "Cannon rush (locked)", size="rowTitle",
               align="MiddleLeft", fit=True),
        filled("_remainText", centred((420, 48), at=(-95, -52)), "30 min", align="MiddleLeft"),
        row_button("_shopBtn", (340, 0), "OnShopBtnClick", name, [
            node("_costBg", centred((250, 64)), [component("Image", type="Sliced", sprite=LOOKS + "canCost", raycastTarget=False)], [
                icon("Diamond", centred((52, 52), at=(-90, 0)), "Textures/coins/diamond"),
                text("_costText", centred((170, 56), at=(28, 0)), "888.88K", size="rowTitle"),
            ]),
        ]),
        hidden("_shopBtn_Img"),
        row_button("_useBtn", (340, 0), "OnUseBtnClick", name, [
            label("Caption", stretch(), USE, size="rowTitle"),
            hidden("_countText"),
        ], active=False, sprite="canUnlock"),
        row_button("_timeBtn", (340, 0), None, name, [
            icon("Clock", centred((60, 60), at=(-90, 0)), LOOKS + "clock"),
            text("_timeText", centred((170, 60), at=(28, 0)), "00:00", size="rowTitle"),
        ], active=False, sprite="notCost"),
        row_button("_vedioBtn", (340, 0), "OnVedioBtnClick", name, [
            icon("Video", centred((60, 60), at=(-90, 0)), LOOKS + "video"),
            label("Caption", centred((170, 60), at=(28, 0)), FREE, size="rowTitle"),
        ], active=False, sprite="canUnlock"),
        hidden("_notEnoughGo"),
    ])


def shop_row():
    name = "UIShopPanelItem"
    out = row(name, {}, [
        icon("_icon", centred((150, 150), at=(-405, 0)), "Textures/shopIcon/product_5"),
        filled("_nameText", centred((440, 60), at=(-85, 40)), "6666 diamonds", size="rowTitle",
               align="MiddleLeft", fit=True),
        node("_otherGo", centred((440, 50), at=(-85, -30)), children=[
            filled("_numText", stretch(), "Bonus 3333", align="MiddleLeft")]),
        node("_selfBtn", centred("rowButton", at=(340, 0)),
             [component("Image", type="Sliced", sprite=LOOKS + "canUnlock"), button_component()], [
                 filled("_costText", stretch(), "All ads removed", size="rowBody")]),
    ])
    return out


SCREENS = {}

