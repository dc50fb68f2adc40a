"""The guide's windows and the new weapon window."""
from . import screens_mainpage, screens_rows, screens_skillbar, style
from .widgets import button, centred, component, icon, image, label, node, on_bottom, page, stretch, text


def new_weapon_window():
    """A tap anywhere (or on the check button) takes the gain; the box scales in as the window opens."""
    name = "UINewWeaponWindow"
    skill = node("skillGo", centred((700, 260), at=(0, -30)), children=[
        icon("skillIcon", centred((180, 180), at=(-220, 0)), "Textures/guide/satellite"),
        text("skillName", centred((420, 100), at=(110, 0)), "Rebirth skill"),
    ])
    box = node("bgRect", centred("window"), [image("window")], [
        text("titleText", centred((800, 110), at=(0, 250)), "A new skill comes"),
        icon("iconTrans", centred((220, 220), at=(0, 90)), "Textures/guide/satellite"),
        skill,
        text("tipsText", centred((820, 100), at=(0, -150)), "A new skill comes with your rebirth"),
        button("confirmBtn", at=(0, style.SPACING["buttonRow"]),
               children=[icon("check", centred((96, 96)), "Textures/guide/check")]),
    ])
    refs = {"_bgAll": {"ref": ""}, "_bgRect": {"ref": "bgRect"},
            "_confirmBtn": {"ref": "bgRect/confirmBtn", "component": "Button"},
            "_iconTrans": {"ref": "bgRect/iconTrans"}, "_skillGo": {"ref": "bgRect/skillGo"},
            "_skillIcon": {"ref": "bgRect/skillGo/skillIcon", "component": "Image"},
            "_skillName": {"ref": "bgRect/skillGo/skillName", "component": "Text"},
            "_titleText": {"ref": "bgRect/titleText", "component": "Text"},
            "_tipsText": {"ref": "bgRect/tipsText", "component": "Text"}}
    return page(name, component(name, **refs), image("dim", raycast=True), children=[box])


SCREENS = {
    "Prefabs/UI/NewWeaponWindow/UINewWeaponWindow": new_weapon_window(),
}


def marker_window(name, marker, parent=None, background=True):
    """A marker over the target: a full-screen window that lets taps through to the map."""
    point = icon(marker, centred((200, 200)), "Textures/guide/finger" if marker == "finger" else "Textures/guide/aim")
    holder = node(parent, centred((200, 200)), children=[point]) if parent else point
    children = [node("bgImg", stretch(), [image("guideDim", raycast=False)])] if background else []
    refs = {"_image": {"ref": f"{parent}/{marker}" if parent else marker, "component": "Image"}}
    refs["_finger" if marker == "finger" else "_aimAt"] = {"ref": f"{parent}/{marker}" if parent else marker}
    if parent:
        refs["_fingerP" if marker == "finger" else "_aimAtP"] = {"ref": parent}
    if background:
        refs["_bgImg"] = {"ref": "bgImg", "component": "Image"}
    return page(name, component(name, **refs), children=children + [holder])


def guide_window():
    """One hint panel per guide action, each a bubble with the action's pictogram; the rest of the screen
    takes no touch, so the player can do what the hint asks."""
    name = "UIGuideWindow"
    panels = []
    # The panel steps' bubbles stand over the map, clear of the rows the finger picks from.
    over_map = (0, 230)
    for field, picture, at in (("skillPanel", "Textures/guide/skill", (-300, -520)),
                               ("unlockBatteryPanel", "Textures/guide/unlock", over_map),
                               ("upBatteryPanel", "Textures/guide/upgrade", over_map),
                               ("upPowerPanel", "Textures/guide/power", over_map),
                               ("useBoomPanel", "Textures/guide/bomb", (380, 200))):
        panels.append(node(field, centred((220, 220), at=at), [image("tipBubble")], [
            icon("icon", centred((140, 140)), picture),
            icon("finger", centred((120, 120), at=(60, -110)), "Textures/guide/finger")]))
    refs = {f"_{p['name']}": {"ref": p["name"]} for p in panels}
    return page(name, component(name, **refs), children=panels)


def guide_tip_window():
    name = "UIGuideTipWindow"
    box = node("bgImg", centred("window"), [image("window")], [
        text("descText", centred((800, 420), at=(0, 60)), "Tap the target to fire your cannons"),
        button("closeBtn", at=(0, style.SPACING["buttonRow"]),
               children=[icon("check", centred((96, 96)), "Textures/guide/check")]),
    ])
    refs = {"_bgRect": {"ref": ""}, "_bgImgRect": {"ref": "bgImg"},
            "_closeBtn": {"ref": "bgImg/closeBtn", "component": "Button"},
            "_descText": {"ref": "bgImg/descText", "component": "Text"}}
    return page(name, component(name, **refs), image("dim", raycast=True), children=[box])


SCREENS.update({
    "Prefabs/Effect/Fx_UI_ClickMap_Bg": marker_window("UIFXClickMapModel_Bg", "finger", parent="fingerP"),
    "Prefabs/Effect/Fx_UI_UnlockBatteryTip_Bg": marker_window("UIFXUnlockBatteryTipModel_Bg", "aimAt",
                                                             background=False),
    "Prefabs/Effect/Fx_UI_AimAt_Bg": marker_window("UIFXImageAimAtModel_Bg", "aimAt", parent="aimAtP",
                                                  background=False),
    "Prefabs/UI/GuideWindow/UIGuideWindow": guide_window(),
    "Prefabs/UI/GuideWindow/UIGuideTipWindow": guide_tip_window(),
})


# ---------------------------------------------------------------- the guide's reduced page


def _for_guide_page(value):
    """The main page's pieces, less their references to the main page, which this page is not (the level
    cells hold one and do not need it)."""
    if isinstance(value, list):
        return [_for_guide_page(v) for v in value]
    if not isinstance(value, dict):
        return value
    return {k: _for_guide_page(v) for k, v in value.items()
            if not (isinstance(v, dict) and v.get("component") == screens_mainpage.PAGE)}


GUIDE_PAGE = "UIMainPageGuide"
OVER_SKILL_BAR_Y = 470  # from the bottom area's centre: clear of the skill bar's top edge
GUIDE_NAME = "UIMainPageGuide_Skin1"


def guide_top_bar():
    m = screens_mainpage
    bars = node("counters", m.fill(), [], [
        m.counter("moneyBg", (-330, 0), "Textures/coins/money"),
        m.counter("diamondBg", (20, 0), "Textures/coins/diamond"),
        m.icon_button("settingBtn", (400, 0), "setting"),
    ])
    currency = node("currencyBar", m.on_top((1060, 120), at=(0, m.COUNTER_Y)), [], [bars])
    return node("topRect", m.top_band(m.TOP_BAR_HEIGHT), [], [currency, m.level_strip(other_views=False)])


def guide_tab(name, mark, caption, picture, x):
    m = screens_mainpage
    children = [node(mark, centred((200, 8), at=(0, -56)), [image("select")], active=False),
                icon("icon", centred((76, 76), at=(0, 18)), m.ICONS + picture),
                label("caption", centred((200, 44), at=(0, -34)), caption, size="tab")]
    if name == "powerBtn":
        children.append(m.badge("powerBtn_redDot", (92, 46)))
    return node(name, centred((230, 130), at=(x, 0)), [component("Image", sprite=m.ICONS + "tabOff"),
                                                      component("Button")], children)


def guide_bottom_area():
    m = screens_mainpage
    tab_y = m.TAB_ROW / 2 - m.DOWN_HEIGHT / 2
    strip = node("btnPanel", centred((1080, m.TAB_ROW), at=(0, tab_y)), [], [
        guide_tab("batteryBtn", "selectGo_Battery", 2200, "tabBattery", -300),
        guide_tab("powerBtn", "selectGo_Power", 2201, "tabPower", -60),
        node("closePanelBtn", centred((110, 110), at=(200, 0)), [image("button"), component("Button")],
             [icon("icon", m.fill(), m.ICONS + "fold")]),
    ], active=False)

    def panel(name, list_name, row):
        lists = m.scroll_list(list_name, centred(m.LIST_SIZE, at=(0, -10)), row, m.TAB_VIEW_COUNT)
        return node(name, on_bottom((1080, m.PANEL_HEIGHT), at=(0, m.TAB_ROW)), [image("panel")], [lists],
                    active=False)

    skill_bar = node("skillPanel", on_bottom(m.SKILL_LIST_SIZE, at=(0, m.TAB_ROW + m.PANEL_HEIGHT + 10)), [], [
        m.scroll_list("scrollViewEx", m.fill(), screens_skillbar.skill_row(), 1)], active=False)
    unfold = node("unfoldBtn", centred((130, 130), at=(470, tab_y)), [image("button"), component("Button")],
                  [icon("icon", m.fill(), m.ICONS + "unfold")], active=False)
    # Both stand over the skill bar's row, which is shown from the second step on.
    next_cannon = m.next_cannon_shortcut()
    next_cannon["rect"] = dict(next_cannon["rect"], anchoredPosition=[-440, OVER_SKILL_BAR_Y])
    bomb = node("boomBtn_boom", centred((150, 150), at=(440, OVER_SKILL_BAR_Y)), [image("button"), component("Button")],
                [icon("icon", centred((110, 110)), "Textures/guide/bomb")], active=False)
    finger = node("fingerGo", centred((120, 120)),
                  [component("Image", sprite=m.ICONS + "finger", raycastTarget=False)], active=False)
    inner = node("bottomArea", m.fill(), [], [
        skill_bar, panel("batteryUpPanel", "scrollViewEx_Battery", screens_rows.cannon_row()),
        panel("powerUpPanel", "scrollViewEx_Power", screens_rows.power_row()), strip, unfold,
        next_cannon, bomb, finger])
    return node("downRect", m.bottom_band(m.DOWN_HEIGHT), [], [inner])


def guide_page_fields(root):
    """The page's references, each to the child named after the field (leading underscore dropped)."""
    kinds = {
        "Image": ["moneyImg", "diamondImg", "beUnlockIcon", "beUnlockMask", "bossFightTranImg", "buffIcon"],
        "Text": ["moneyText", "diamondText", "beUnlockProcessText", "buffDescText"],
        "MyText": ["bornText"],
        "Button": ["settingBtn", "batteryBtn", "powerBtn", "closePanelBtn", "unfoldBtn", "beToUnlockBtn",
                   "boomBtn_boom"],
        "RedDotItem": ["powerBtn_redDot", "beToUnlock_redDot", "beToUnlock_redDot2"],
        "UIDepth": ["moneyBg", "diamondBg"],
        "RectTransform": ["bgRect", "topRect", "bossFightTran", "unlockBtnRect"],
        "ScrollRectEx": ["scrollViewEx", "scrollViewEx_Battery", "scrollViewEx_Power"],
        "UIMainPageTopLvItem": ["leftLvItem", "centerLvItem", "rightItem", "secRightItem"],
        None: ["skillPanel", "batteryUpPanel", "powerUpPanel", "btnPanel", "fingerGo", "selectGo_Battery",
               "selectGo_Power", "beToUnlockGo", "unlockBtnDescGo", "buffTipsGo", "TipContenGo"],
    }
    out = {}
    for kind, names in kinds.items():
        for name in names:
            out["_" + name] = {"ref": "@" + name, "component": kind} if kind else {"ref": "@" + name}
    out["_uIMainPageTip"] = {"ref": "@buffTipsGo", "component": "UIMainPageTip"}
    return screens_mainpage.resolve_refs(root, out)


def guide_page():
    """The first levels' page: only what the guide's steps reveal, one by one. The background passes its
    taps on to the battle (it is tagged as no hit for the map) and counts them for the first step."""
    m = screens_mainpage
    background = node("bgRect", m.fill(), [image("clear", raycast=True)], tag="NoClick")
    children = [background, guide_top_bar(), m.boss_banner(), m.buff_tip(), guide_bottom_area(),
                node("WindowContent", m.fill())]
    root = _for_guide_page(page(GUIDE_NAME, component(GUIDE_PAGE), children=children))
    root["components"][0] = component(GUIDE_PAGE, **guide_page_fields(root))
    return m.resolve_refs(root, root)


SCREENS["Prefabs/UI/MainPage/UIMainPageGuide_Skin1"] = guide_page()
