"""The level-end road's windows: the level-complete window, the boss result window with its reward dial,
the loading bar after the table's last level and the new-weapon notice it leads to."""
import math

from . import style
from .widgets import call, centred, component, icon, image, label, node, page, stretch, text_component

DIAL_RADIUS = 500  # the fan's length from its hub, design pixels
DIAL_REST_ANGLE = 27  # the wheel's rest angle: its swing to -27 then sweeps all seven sectors
# Each sector's middle angle (degrees, signed; positive turns left), sector 0 first.
SECTOR_MIDDLES = [23.75, 16.65, 8.65, 0, -8.65, -16.65, -23.75]


def ref(path):
    return {"ref": path}


def filled(name, rect, sample, size="body", align="MiddleCenter"):
    """A text the window writes, in the player's font; `sample` is the widest it shows."""
    return node(name, rect, [component("TextInfo", isLockFont=True), text_component(sample, size, align, kind="MyText")])


def my_button(name, at=(0, 0), size="button", caption_id=None, on_click=(), children=(), active=True,
              caption_size="button"):
    """A styled button the window reaches as its own (a MyButton)."""
    inside = list(children)
    if caption_id is not None:
        inside.insert(0, label("Text", stretch(), caption_id, size=caption_size))
    calls = [on_click] if isinstance(on_click, dict) else list(on_click)
    fields = {"onClick": calls} if calls else {}
    return node(name, centred(size, at), [image("button"), component("MyButton", **fields)], inside,
                active=active)


def backdrop():
    """The dimmed battle behind a result; it takes the touches that would reach the map."""
    return node("Dim", stretch(), [image("dim", raycast=True)])


def level_end_window():
    name = "UILevelEndWindow"
    panel = node("Bg", centred((900, 620), at=(0, 80)), [image("window")], [
        icon("Trophy", centred((260, 260), at=(0, 120)), "Textures/Results/trophy"),
        label("Title", centred((820, 120), at=(0, -110)), 2301, size="title"),
    ])
    return page(name, component(name, _bgRect=ref("Bg"), _light=ref("Light")), children=[
        backdrop(),
        icon("Light", centred((1000, 1000), at=(0, 80)), "Textures/Results/light"),
        panel,
    ])


def dial():
    """The fan of sectors, their labels and the wheel (the needle) turning about the fan's hub."""
    labels = []
    for k, angle in enumerate(SECTOR_MIDDLES):
        a = math.radians(angle)
        at = (round(-math.sin(a) * DIAL_RADIUS * 0.82), round(math.cos(a) * DIAL_RADIUS * 0.82) - DIAL_RADIUS // 2)
        labels.append(filled(f"Sector{k}", centred((76, 56), at=at), "x5", size="small"))
    wheel = node("Wheel", {"pivot": [0.5, 0], "anchoredPosition": [0, -DIAL_RADIUS // 2],
                           "sizeDelta": [60, DIAL_RADIUS - 40]},
                 [component("Image", sprite="Textures/Results/needle", raycastTarget=False)])
    wheel["transform"] = {"rotation": [0, 0, DIAL_REST_ANGLE]}
    fan = node("Fan", centred((DIAL_RADIUS * 1.0, DIAL_RADIUS)),
               [component("Image", sprite="Textures/Results/dial", raycastTarget=False)])
    return node("Dial", centred((DIAL_RADIUS, DIAL_RADIUS), at=(0, -80)), children=[fan, wheel] + labels)


def amount(name, sprite, text_name, at, sample="99999"):
    return node(name, centred((380, 110), at=at), children=[
        icon(name + "Img", centred((100, 100), at=(-130, 0)), sprite),
        filled(text_name, centred((250, 100), at=(60, 0)), sample, align="MiddleLeft"),
    ])


def game_result_window():
    name = "UIGameResultWindow"
    money = amount("Money", "Textures/coins/money", "MoneyText", (-210, 0))
    diamonds = amount("Diamond", "Textures/coins/diamond", "DiamondText", (0, 0), sample="999")
    diamonds["rect"]["sizeDelta"] = [380, 110]
    skill = node("UnlockSkill", centred((380, 110)), active=False, children=[
        node("SkillIcon", centred((100, 100), at=(-130, 0)), [component("Image", raycastTarget=False, preserveAspect=True)]),
        label("SkillName", centred((250, 100), at=(60, 0)), 103, align="MiddleLeft"),
    ])
    second = node("Second", centred((380, 190), at=(210, 0)), children=[
        label("RewardDesc", centred((380, 70), at=(0, 70)), 104, size="small"),
        node("Holder", centred((380, 110), at=(0, -20)), children=[diamonds, skill]),
    ])
    video = my_button("VideoBtn", at=(0, -470), size=(560, 150), on_click=call(name, "OnVedioBtnClick"), children=[
        icon("Video", centred((110, 110), at=(-200, 0)), "Textures/Results/video"),
        icon("Coin", centred((80, 80), at=(-90, 0)), "Textures/coins/money"),
        filled("BtnMoneyText", centred((300, 110), at=(100, 0)), "9999999", size="button", align="MiddleLeft"),
    ])
    panel = node("Bg", centred((980, 1560)), [image("window")], [
        label("Title", centred((600, 110), at=(-60, 690)), 2303, size="title"),
        filled("Desc", centred((900, 80), at=(0, 590)), "You beat 100.0% of players"),
        node("Rewards", centred((900, 190), at=(0, 430)), children=[money, second]),
        dial(),
        video,
        my_button("GainBtn", at=(0, -650), size=(360, 120), caption_id=2302, on_click=call(name, "OnGainBtnClick")),
        my_button("RemoveAdBtn", at=(370, 690), size=(200, 100), caption_id=2304, caption_size="small",
                  on_click=call(name, "OnRemoveAdBtnClick")),
    ])
    fields = dict(
        _bgRect=ref("Bg"), _descText=ref("Bg/Desc"),
        _skillIcon=ref("Bg/Rewards/Second/Holder/UnlockSkill/SkillIcon"),
        _diamondGo=ref("Bg/Rewards/Second/Holder/Diamond"),
        _diamondText=ref("Bg/Rewards/Second/Holder/Diamond/DiamondText"),
        _diamondImg=ref("Bg/Rewards/Second/Holder/Diamond/DiamondImg"),
        _moneyText=ref("Bg/Rewards/Money/MoneyText"), _moneyImg=ref("Bg/Rewards/Money/MoneyImg"),
        _vedioBtn=ref("Bg/VideoBtn"), _btnMoneyText=ref("Bg/VideoBtn/BtnMoneyText"), _gainBtn=ref("Bg/GainBtn"),
        _unlockSkillGo=ref("Bg/Rewards/Second/Holder/UnlockSkill"), _rewardDescText=ref("Bg/Rewards/Second/RewardDesc"),
        _skillName=ref("Bg/Rewards/Second/Holder/UnlockSkill/SkillName"), _trunRectTrans=ref("Bg/Dial/Wheel"),
        _trunItemTexts=[ref(f"Bg/Dial/Sector{k}") for k in range(7)], _removeAdBtn=ref("Bg/RemoveAdBtn"),
    )
    return page(name, component(name, **fields), children=[backdrop(), panel])


def loading_window():
    name = "UILoadingWindow"
    bar = node("Progress", centred((800, 60), at=(0, -40)), [image("windowPlain")], [
        node("Fill Area", stretch(), children=[
            node("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]}, [image("button")]),
        ]),
    ])
    bar["components"].append(component("Slider", fillRect=ref("Progress/Fill Area/Fill"), interactable=False))
    return page(name, component(name, _progressSlider=ref("Progress"), _progressText=ref("Label")), children=[
        node("Bg", stretch(), [image("windowPlain", raycast=True)]),
        bar,
        filled("Label", centred((800, 90), at=(0, -140)), "Loading 100%"),
    ])


SCREENS = {
    "Prefabs/UI/GameResultWindow/UILevelEndWindow": level_end_window(),
    "Prefabs/UI/GameResultWindow/UIGameResultWindow": game_result_window(),
    "Prefabs/UI/LoadingWindow/UILoadingWindow": loading_window(),
}
