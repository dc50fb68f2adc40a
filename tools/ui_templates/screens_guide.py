"""The guide's windows and the new weapon window."""
from . import style
from .widgets import button, centred, component, icon, image, node, page, stretch, text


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
    for field, picture, at in (("skillPanel", "Textures/guide/skill", (-300, -520)),
                               ("unlockBatteryPanel", "Textures/guide/unlock", (0, -560)),
                               ("upBatteryPanel", "Textures/guide/upgrade", (300, -560)),
                               ("upPowerPanel", "Textures/guide/power", (300, -560)),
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
