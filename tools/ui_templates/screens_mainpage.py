"""The main page, which is also the battle's head-up display: the top bar with the counters and the
window buttons, the level strip (or the activity bar while an activity runs), the buff tip and the boss
banner, and the bottom area with the skill bar, the four tabs and their lists.

Every element the page's code reaches is a child named after its field without the leading underscore
("_moneyBg" is "moneyBg"), so tests and the autoplay tap it by path. The middle of the screen stays clear:
the battle shows through it.
"""
from . import screens_levelstrip, screens_rows, screens_skillbar, screens_videobuttons, style
from .widgets import (button, centred, component, icon, image, label, node, on_bottom, page, stretch, text)

NAME = "UIMainPage_Skin1"
PAGE = "UIMainPage"

# Design units from the top edge of the top bar. A notch's 100 pixels stay clear of every text and button,
# because the bar is pushed below a notch by the page itself and the screen check does not run the page.
TOP_BAR_HEIGHT = 640
COUNTER_Y = -150
BUTTON_ROW_Y = -290
STRIP_Y = -430
BORN_Y = -545
BORN_X = 430

# The bottom area, from its bottom edge: the tab row, the open tab's panel and the skill bar over them.
DOWN_HEIGHT = 780
TAB_ROW = 140
PANEL_HEIGHT = 430
SKILL_BAR_HEIGHT = 170
LIST_SIZE = (1000, 390)
SKILL_LIST_SIZE = (screens_skillbar.ROW_SIZE[0], screens_skillbar.ROW_SIZE[1])
TAB_VIEW_COUNT = 6

# Where the video and bomb buttons sit: a column on the left, under the top bar, above the bottom area.

ICONS = "Textures/MainPage/"
BADGES = {  # badge: the conditions it lists
    "taskBtn_redDot": ["TaskDaily", "TaskAchievement"], "shopBtn_redDot": ["Shop"],
    "buildBtn_redDot": ["Build"], "batteryBtn_redDot": ["Battery"], "beToUnlock_redDot": ["BatteryUnlock"],
    "beToUnlock_redDot2": ["BatteryUnlock"], "powerBtn_redDot": ["PowerUp"], "propBtn_redDot": ["PropShop"],
    "activityBtn_redDot": ["Activity"],
}
# Tabs in the row's order: (type, node name, caption text id, icon).
TABS = [("Battery", "batteryBtn", 2200, "tabBattery"), ("Power", "powerBtn", 2201, "tabPower"),
        ("Prop", "propBtn", 2202, "tabProp"), ("Shop", "shopTabBtn", 2203, "tabShop")]


# ---------------------------------------------------------------- rectangles


def on_top(size, at=(0, 0)):
    """A box hanging from the parent's top edge, centred across it; `at` is its centre's offset."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": list(at),
            "sizeDelta": list(size)}


def fill():
    """The whole of the parent, whatever the parent's pivot: the position is given, not left to the reader."""
    return dict(stretch(), anchoredPosition=[0, 0])


def top_band(height):
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, height]}


def bottom_band(height, raised=170):
    return {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, raised],
            "sizeDelta": [0, height]}


# ---------------------------------------------------------------- pieces


def fitted_text(name, rect, sample, size="counter", smallest=24):
    """A text the page fills at run time, shrunk to fit its box; `sample` is the widest it shows."""
    fields = {"text": sample, "fontSize": style.FONT_SIZES[size], "alignment": "MiddleCenter",
              "raycastTarget": False, "font": style.FONT, "bestFit": True, "resizeTextMinSize": smallest,
              "resizeTextMaxSize": style.FONT_SIZES[size]}
    return node(name, rect, [component("Text", **fields)])


def slide(kind):
    return component("UIMainPageItemAnimation", _type=kind)


def badge(name, at):
    """A red dot in a button's corner; its RedDotItem shows it while one of its conditions holds."""
    dot = node("dot", centred((36, 36)), [component("Image", sprite=ICONS + "redDot", raycastTarget=False)],
               active=False)
    return node(name, centred((36, 36), at=at),
                [component("RedDotItem", _RedDot={"ref": f"@{name}/dot"}, redDotTypes=BADGES[name])], [dot])


def icon_button(name, at, picture, size=(112, 112), children=()):
    """A round button showing its pictogram (no caption: the picture says what it opens)."""
    return node(name, centred(size, at), [image("button"), component("Button")],
                [icon("icon", fill(), ICONS + picture)] + list(children))


def counter(name, at, picture, add_button=None):
    """A currency bar: its icon, its number (the widest it shows given) and maybe an add button."""
    bar_size = (320, 92)
    text_at, text_w = (30, 200) if not add_button else (-8, 150)
    children = [node(name[:-2] + "Img", centred((84, 84), at=(-114, 0)),
                     [component("Image", sprite=picture, raycastTarget=False, preserveAspect=True)]),
                fitted_text(name[:-2] + "Text", centred((text_w, 70), at=(text_at, 0)), "1.234568E+12")]
    if add_button:
        children.append(node(add_button, centred((84, 84), at=(116, 0)), [image("button"), component("Button")],
                             [icon("icon", fill(), ICONS + "add")]))
    return node(name, centred(bar_size, at), [image("counter"), component("UIDepth")], children)


def scroll_list(name, size, row, view_count, fields=None):
    """A vertical recycling list whose rows are clones of `row` (its content's first child)."""
    cell_w, cell_h = row["rect"]["sizeDelta"]
    row = dict(row, rect={"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, 0],
                          "sizeDelta": [cell_w, cell_h]})
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [0, 0],
                               "sizeDelta": [0, cell_h]}, children=[row])
    viewport = node("Viewport", fill(), [component("RectClip")], [content])
    fields = dict(fields or {})
    scroll = component("ScrollView", content={"ref": f"@{name}/Viewport/Content"}, viewport={"ref": f"@{name}/Viewport"},
                       horizontal=False, vertical=True)
    list_ex = component("ScrollRectEx", _movement="Vertical", cellPadiding=10, cellWidth=cell_w, cellHeight=cell_h,
                        viewCount=view_count, _content={"ref": f"@{name}/Viewport/Content"},
                        _scrollRect={"ref": f"@{name}"}, **fields)
    return node(name, size if isinstance(size, dict) else centred(size), [image("listBack"), scroll, list_ex],
                [viewport])


# ---------------------------------------------------------------- the top bar


def level_cell(name, kind, x):
    cell = "@" + name
    fields = dict(_uiMainPae={"ref": "", "component": PAGE}, _mainPageLvType=kind,
                  _selfImg={"ref": cell, "component": "Image"}, _bossImg={"ref": cell + "/bossImg", "component": "Image"},
                  _lvText={"ref": cell + "/lvText", "component": "Text"},
                  _passSprite=ICONS + "lvPass", _notPassSprite=ICONS + "lvNotPass", _curLvSprite=ICONS + "lvCurrent")
    children = [text("lvText", centred((110, 70)), "888", size="counter"),
                icon("bossImg", centred((90, 90)), ICONS + "boss")]
    if kind != "SecRight":
        children.append(icon("jianImg", centred((40, 40), at=(82, 0)), ICONS + "arrow"))
        fields["_jianImg"] = {"ref": cell + "/jianImg", "component": "Image"}
    return node(name, centred((120, 120), at=(x, 0)),
                [component("Image", sprite=ICONS + "lvNotPass", raycastTarget=False),
                 component("UIMainPageTopLvItem", **fields)], children)


def level_strip(other_views=True):
    """The four cells; `other_views` adds the chapter's bar behind them and its bubbles and older cells."""
    xs = [-255, -85, 85, 255]
    cells = [level_cell("leftLvItem", "Left", xs[0]), level_cell("centerLvItem", "Center", xs[1]),
             level_cell("rightItem", "Right", xs[2]), level_cell("secRightItem", "SecRight", xs[3])]
    # Beside the last cell, not under the strip, where the unlock-progress ring passes with its own text, nor
    # left of it, where the floating prop buttons stand.
    born = label("bornText", centred((180, 56), at=(BORN_X, 0)), 174, size="small", fit=True)
    behind, off = [], []
    if other_views:
        behind = [screens_levelstrip.level_slider(xs[3] - xs[0])]
        # The bubbles stand under the cells, the older cells on the cells' own places.
        off = [screens_levelstrip.check_points(xs, BORN_Y - STRIP_Y - 90), screens_levelstrip.old_cells(xs)]
    return node("lvBoxs", on_top((680, 150), at=(0, STRIP_Y)), [slide("Scale")], behind + cells + [born] + off)


def top_buttons():
    """The window buttons in one row under the counters."""
    row = [("settingBtn", "setting", None), ("taskBtn", "task", "taskBtn_redDot"), ("rankingBtn", "ranking", None),
           ("activityBtn", "activity", "activityBtn_redDot"), ("shopBtn", "shop", "shopBtn_redDot"),
           ("skinBtn", "skin", None), ("buildBtn", "build", "buildBtn_redDot"), ("removeAdsBtn", "removeAds", None)]
    spacing = 130
    first = -spacing * (len(row) - 1) / 2
    buttons = []
    for i, (name, picture, dot) in enumerate(row):
        children = [badge(dot, (42, 42))] if dot else []
        buttons.append(icon_button(name, (first + i * spacing, 0), picture, children=children))
    activity = buttons[3]
    activity["components"][1] = component("Button", onClick=[{"ref": "", "component": PAGE,
                                                             "method": "OnActivityBtnClick"}])
    return node("topButtons", on_top((1060, 120), at=(0, BUTTON_ROW_Y)), [slide("Top")], buttons)


def counters():
    bars = node("counters", fill(), [component("UIMoneyPosAdapter")], [
                    counter("moneyBg", (-355, 0), "Textures/coins/money"),
                    counter("diamondBg", (0, 0), "Textures/coins/diamond", add_button="addDiamondBtn"),
                    counter("pieceBg", (355, 0), "Textures/coins/pieceIcon", add_button="addPieceBtn"),
                ])
    return node("currencyBar", on_top((1060, 100), at=(0, COUNTER_Y)), [slide("Top")], [bars])


def activity_bar():
    """Shown instead of the strip, the money and the piece bars while an activity runs."""
    slider_fill = node("Fill", fill(), [image("progress")])
    slider = node("activitySlider", centred((560, 44), at=(0, 40)), [image("listBack"),
                  component("Slider", fillRect={"ref": "@activitySlider/Fill Area/Fill"}, value=0,
                            interactable=False)],
                  [node("Fill Area", fill(), children=[slider_fill]),
                   fitted_text("progressText_slider", centred((300, 40)), "888/888", size="small")])
    return node("activityGo", on_top((1060, 230), at=(0, STRIP_Y - 40)), [image("counter")], [
        node("activityTitleImg", centred((130, 130), at=(-440, 40)), [component("Image", raycastTarget=False)]),
        slider,
        node("boxImg", centred((110, 110), at=(440, 50)),
             [component("Image", sprite="Textures/coins/box", raycastTarget=False, preserveAspect=True)]),
        fitted_text("progressNumText", centred((120, 44), at=(440, -30)), "x88", size="small"),
        fitted_text("timeText_activity", centred((660, 60), at=(60, -60)), "Time 88:88    Kills 888"),
        button("backActivityBtn", at=(-440, -60), size=(140, 90), caption_id=2205,
               on_click={"ref": "", "component": PAGE, "method": "OnBackActivityBtnClick"}),
    ], active=False)


def top_bar():
    return node("topRect", top_band(TOP_BAR_HEIGHT), [], [
        counters(), top_buttons(), level_strip(), activity_bar(),
    ])


# ---------------------------------------------------------------- the bottom area


def tab_button(kind, name, caption, picture, x):
    page_ref = {"ref": "", "component": PAGE}
    panel = "@" + name[:-3] + "Panel"
    fields = dict(_page=page_ref, _btnType=kind, _panelGo={"ref": panel},
                  _scrollViewEx={"ref": "@" + name[:-3] + "List", "component": "ScrollRectEx"},
                  _selectImg=ICONS + "tabOn", _notSelectImg=ICONS + "tabOff")
    children = [node("Image", centred((200, 8), at=(0, -56)), [image("select")], active=False),
                icon("icon", centred((76, 76), at=(0, 18)), ICONS + picture),
                label("caption", centred((200, 44), at=(0, -34)), caption, size="tab")]
    if kind in ("Battery", "Power", "Prop"):
        children.append(badge(name + "_redDot", (92, 46)))
    components = [component("Image", sprite=ICONS + "tabOff"), component("Button"),
                  component("UIMainPageDownBtn", **fields)]
    if kind == "Battery":
        components[1] = component("Button", onClick=[{"ref": "", "component": PAGE, "method": "OnBatteryBtnClick"}])
        components.append(component("UIDepth", _sortingOrder=2))
    if kind == "Prop":
        components.append(component("UIDepth"))
    return node(name, centred((230, 130), at=(x, TAB_ROW / 2 - DOWN_HEIGHT / 2)), components, children)


def tab_panel(kind, name, row):
    lists = scroll_list(name[:-3] + "List", centred(LIST_SIZE, at=(0, -10)), row, TAB_VIEW_COUNT)
    return node(name[:-3] + "Panel", fill(), [], [lists], active=kind == "Power")


def next_cannon_shortcut():
    """Hidden on this page (the guide page shows its own); kept for the red dots and the price progress."""
    unlock = node("unlockBtnRect", centred((150, 150)), [image("button")], [
        node("beUnlockIcon", centred((110, 110)), [component("Image", raycastTarget=False, preserveAspect=True)]),
        node("beUnlockMask", centred((150, 150)), [component("Image", color=style.PALETTE["dim"], type="Filled",
                                                             fillMethod="Vertical", fillAmount=1,
                                                             raycastTarget=False)]),
    ])
    return node("beToUnlockGo", centred((160, 230), at=(-440, 330)), [], [
        node("beToUnlockBtn", centred((150, 150), at=(0, 30)), [component("Button")], [unlock]),
        node("unlockBtnDescGo", centred((160, 60), at=(0, -80)), [], [
            text("beUnlockProcessText", fill(), "888.88A/888.88A", size="small")]),
        badge("beToUnlock_redDot", (60, 90)), badge("beToUnlock_redDot2", (-60, 90)),
    ], active=False)


def bottom_area():
    rows = {"Battery": screens_rows.cannon_row(), "Power": screens_rows.power_row(),
            "Prop": screens_rows.prop_row(), "Shop": screens_rows.shop_row()}
    xs = [-405, -170, 65, 300]
    panels = [tab_panel(kind, name, rows[kind]) for kind, name, _, _ in TABS]
    btn_panel = node("btnPanel", on_bottom((1080, PANEL_HEIGHT), at=(0, TAB_ROW)), [image("panel")], panels + [
        node("closePanelBtn", centred((96, 96), at=(480, PANEL_HEIGHT / 2 - 2)), [image("button"), component("Button")],
             [icon("icon", fill(), ICONS + "fold")]),
    ])
    skill_bar = scroll_list("scrollViewEx", on_bottom(SKILL_LIST_SIZE, at=(0, TAB_ROW + PANEL_HEIGHT + 10)),
                            screens_skillbar.skill_row(), 1)
    tabs = [tab_button(kind, name, caption, picture, x) for (kind, name, caption, picture), x in zip(TABS, xs)]
    unfold = node("unfoldBtn", centred((130, 130), at=(470, TAB_ROW / 2 - DOWN_HEIGHT / 2)),
                  [image("button"), component("Button")], [icon("icon", fill(), ICONS + "unfold")])
    finger = node("fingerGo", centred((120, 120)), [component("Image", sprite=ICONS + "finger", raycastTarget=False)],
                  active=False)
    # The slide moves the inner node, so that its home stays put when the page lifts the area for the banner.
    inner = node("bottomArea", fill(), [slide("Down")], [btn_panel, skill_bar] + tabs + [unfold, next_cannon_shortcut(), finger])
    return node("downRect", bottom_band(DOWN_HEIGHT), [], [inner])


# ---------------------------------------------------------------- announcements


def buff_tip():
    content = node("TipContenGo", fill(), [], [
        node("buffIcon", centred((110, 110), at=(-300, 0)),
             [component("Image", sprite="Textures/propIcon/icon_Hourglass", raycastTarget=False, preserveAspect=True)]),
        node("buffDescText", centred((560, 90), at=(60, 0)),
             [component("Text", text="Auto bomb speed up", fontSize=style.FONT_SIZES["body"],
                        alignment="MiddleCenter", raycastTarget=False, font=style.FONT)]),
    ], active=False)
    player = node("tipSpine", fill(), [component("UISkeletonPlayer", data="Spine/buffTip", raycastTarget=False)])
    spine = node("spineGo", fill(), [image("tip")], [player], active=False)
    tip = component("UIMainPageTip", _spineGo={"ref": "@buffTipsGo/spineGo"}, _contentGo={"ref": "@TipContenGo"},
                    _startAnimName="start", eventName="show",
                    _skeletonAnimation={"ref": "@tipSpine", "component": "UISkeletonPlayer"})
    return node("buffTipsGo", centred((800, 160), at=(0, 260)), [component("CanvasGroup"), tip], [spine, content],
                active=False)


def boss_banner():
    band = node("bossFightTranImg", fill(), [image("bossBand")], [
        label("bossText", centred((900, 110)), 2204, size="banner"),
    ])
    return node("bossFightTran", centred((1080, 170), at=(0, 420)), [], [band], active=False)


def count_down():
    return node("countDownImg", centred((300, 300), at=(0, 100)),
                [component("Image", sprite=ICONS + "countDown4", raycastTarget=False)], active=False)


# ---------------------------------------------------------------- the page


def window_content():
    """The page's windows draw and take taps above the page's lifted parts (the cannon tab's 2, a bar's 1),
    below the guide's lifts (15, 16) and a fly-in's bar (50)."""
    return node("WindowContent", fill(), [component("UIDepth", _sortingOrder=10)])


def main_page():
    # The prop buttons stand in both side columns, placed on the page's own coordinates.
    holder = node("propButtons", fill(), [slide("Left")], screens_videobuttons.video_buttons())
    children = [node("bgRect", fill(), [image("clear", raycast=False)]), top_bar(), holder, boss_banner(),
                buff_tip(), count_down(), bottom_area(), window_content()]
    root = page(NAME, component(PAGE), children=children)
    root["components"][0] = component(PAGE, **page_fields(root))
    return root


def page_fields(root):
    """The page's references, each to the child named after the field (leading underscore dropped)."""
    images = ["moneyImg", "diamondImg", "pieceImg", "activityTitleImg", "boxImg", "countDownImg", "beUnlockIcon",
              "beUnlockMask", "bossFightTranImg", "buffIcon"]
    texts = ["bornText"]
    plain_texts = ["moneyText", "diamondText", "pieceText", "progressText_slider", "progressNumText", "timeText_activity", "beUnlockProcessText",
                   "buffDescText"]
    buttons = ["addDiamondBtn", "addPieceBtn", "settingBtn", "taskBtn", "rankingBtn", "shopBtn", "skinBtn",
               "buildBtn", "unfoldBtn", "closePanelBtn", "removeAdsBtn", "beToUnlockBtn"]
    dots = list(BADGES)
    depths = {"moneyBg": "moneyBg", "diamondBg": "diamondBg", "pieceBg": "pieceBg", "propBtn": "propBtn",
              "uiDepth": "batteryBtn"}
    # The prop buttons have fingers of their own: the page's is the bottom area's.
    objects = ["activityGo", "bottomArea/fingerGo", "btnPanel", "beToUnlockGo", "unlockBtnDescGo", "buffTipsGo", "TipContenGo"]
    rects = ["bgRect", "topRect", "downRect", "lvBoxs", "bossFightTran", "unlockBtnRect"]
    cells = ["leftLvItem", "centerLvItem", "rightItem", "secRightItem"]
    out = {}
    for name in images:
        out["_" + name] = {"ref": "@" + name, "component": "Image"}
    for name in texts:
        out["_" + name] = {"ref": "@" + name, "component": "MyText"}
    for name in plain_texts:
        out["_" + name] = {"ref": "@" + name, "component": "Text"}
    for name in buttons:
        out["_" + name] = {"ref": "@" + name, "component": "Button"}
    for name in dots:
        out["_" + name] = {"ref": "@" + name, "component": "RedDotItem"}
    for field, name in depths.items():
        out["_" + field] = {"ref": "@" + name, "component": "UIDepth"}
    for name in objects:
        out["_" + name.rsplit("/", 1)[-1]] = {"ref": "@" + name}
    for name in rects:
        out["_" + name] = {"ref": "@" + name, "component": "RectTransform"}
    for name in cells:
        out["_" + name] = {"ref": "@" + name, "component": "UIMainPageTopLvItem"}
    out["_scrollViewEx"] = {"ref": "@scrollViewEx", "component": "ScrollRectEx"}
    out["_activitySlider"] = {"ref": "@activitySlider", "component": "Slider"}
    out["_uIMainPageTip"] = {"ref": "@buffTipsGo", "component": "UIMainPageTip"}
    out["_buffTipsCG"] = {"ref": "@buffTipsGo", "component": "CanvasGroup"}
    out["_spineBg"] = {"ref": "@buffTipsGo/spineGo"}
    out["_countDownSpriteList"] = [ICONS + f"countDown{n}" for n in (4, 3, 2, 1, 0)]
    return resolve_refs(root, out)


# ---------------------------------------------------------------- references by name


def paths_by_name(root):
    """Each node's path from the root, by name, for the names that are unique in the tree."""
    seen = {}

    def walk(n, path):
        for child in n.get("children", []):
            child_path = f"{path}/{child['name']}" if path else child["name"]
            seen.setdefault(child["name"], []).append(child_path)
            walk(child, child_path)

    walk(root, "")
    return seen


def resolve_refs(root, value, paths=None):
    """Turns "@name" and "@name/rest" references into paths from the root; a name must be unique."""
    paths = paths or paths_by_name(root)
    if isinstance(value, list):
        return [resolve_refs(root, v, paths) for v in value]
    if not isinstance(value, dict):
        return value
    out = {}
    for key, v in value.items():
        if key == "ref" and isinstance(v, str) and v.startswith("@"):
            head, _, rest = v[1:].partition("/")
            found = paths.get(head, [])
            if len(found) != 1:
                raise SystemExit(f"main page: reference {v} names {len(found)} nodes")
            out[key] = found[0] + ("/" + rest if rest else "")
        else:
            out[key] = resolve_refs(root, v, paths)
    return out


def resolved_page():
    root = main_page()
    return resolve_refs(root, root)


SCREENS = {"Prefabs/UI/MainPage/UIMainPage_Skin1": resolved_page()}
