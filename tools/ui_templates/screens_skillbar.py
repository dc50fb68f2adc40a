"""The skill bar's row of eight skill buttons, cloned by the bar's list on the main page, and the skill
upgrade cells: the list row and the fixed cell. No screen lists the upgrade cells; their templates stand
alone so that a list or a layout can take them in."""
from . import style
from .widgets import centred, component, icon, image, node, stretch, text, text_component

SLOTS = 8
SLOT_SIZE = (126, 150)
SLOT_STEP = 130
ROW_SIZE = (1040, 160)

ICON = "Textures/skillIcon/"
COIN = "Textures/coins/money"


def skill_slot(index):
    """One button: its face, the cooldown gauge behind the icon, the lock and the name along the bottom."""
    name = "SkillItem%d" % index
    x = (index - (SLOTS - 1) / 2) * SLOT_STEP
    gauge = node("cdImg", centred((110, 110), at=(0, 14)), [
        component("Image", sprite=ICON + "cd_gauge", type="Filled", fillMethod="Radial360", fillAmount=1.0,
                  raycastTarget=False)])
    name_text = node("nameText", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                  "anchoredPosition": [0, 4], "sizeDelta": [-8, 40]},
                     [component("TextInfo", id="1101"), bar_text("skillName")])
    return node(name, centred(SLOT_SIZE, at=(x, 0)), [
        component("Image", sprite=ICON + "slot_unlock"),
        component("MyButton"),
        component("ButtonInfo"),
        component("UISkillPanelSkillItem", _lockImg=ICON + "slot_lock", _unlockImg=ICON + "slot_unlock"),
    ], [
        gauge,
        icon("icon", centred((92, 92), at=(0, 14)), ICON + "skill_split"),
        icon("lock", centred((64, 64), at=(0, 14)), ICON + "lock"),
        name_text,
    ])


def bar_text(size):
    out = text_component("", size, kind="MyText")
    out["fields"].update({"bestFit": True, "resizeTextMinSize": style.FONT_SIZES["skillNameMin"],
                          "resizeTextMaxSize": style.FONT_SIZES[size]})
    return out


def skill_row():
    return node("UISkillPanelItem", centred(ROW_SIZE), [component("UISkillPanelItem")],
                [skill_slot(i) for i in range(SLOTS)])


def cost(name, rect):
    """A price with its currency's picture to its left."""
    return node(name, rect, [text_component("64000", "body", align="MiddleLeft")], [
        icon("img", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [1, 0.5],
                     "anchoredPosition": [-8, 0], "sizeDelta": [56, 56]}, COIN)])


def max_marker(rect):
    return node("MaxGo", rect, [], [icon("img", stretch(), ICON + "max")], active=False)


def skill_up_row():
    """The list row: the skill, its level, name and next cooldown, and the upgrade button with its price."""
    name = "UISkillUpPanelItem"
    upgrade = node("UpBtn", centred("button", at=(330, 0)), [image("button"), component("MyButton"),
                                                            component("ButtonInfo")], [
        cost("costText", centred((170, 60), at=(30, 0))),
        max_marker(centred((100, 100))),
    ])
    return node(name, centred(style.SHAPES["skillUpRow"]), [image("window"), component(name)], [
        icon("icon", centred((110, 110), at=(-410, 14)), ICON + "skill_split"),
        text("lvText", centred((130, 44), at=(-410, -64)), "Lv.5", size="small"),
        node("nameText", centred((420, 60), at=(-95, 36)), [
            component("TextInfo", id="1101"), text_component("", "body", align="MiddleLeft", kind="MyText")]),
        node("cdText", centred((420, 56), at=(-95, -36)), [
            component("TextInfo", id="80"), text_component("", "small", align="MiddleLeft", kind="MyText")]),
        upgrade,
        icon("lockGo", centred((72, 72), at=(330, 0)), ICON + "lock"),
    ])


def skill_up_cell():
    """The fixed cell: the whole cell is the upgrade button."""
    name = "UISkillUpPanelSkillItem"
    return node(name, centred(style.SHAPES["skillCell"]), [
        image("button"), component("MyButton"), component("ButtonInfo"), component(name)], [
        icon("icon", centred((140, 140), at=(0, 50)), ICON + "skill_split"),
        text("lvText", centred((200, 44), at=(0, -46)), "Lv.5", size="small"),
        cost("costText", centred((150, 56), at=(30, -100))),
        max_marker(centred((80, 80), at=(0, -100))),
    ])


SCREENS = {
    "Prefabs/UI/MainPage/UISkillPanelItem": skill_row(),
    "Prefabs/UI/MainPage/UISkillUpPanelItem": skill_up_row(),
    "Prefabs/UI/MainPage/UISkillUpPanelSkillItem": skill_up_cell(),
}
