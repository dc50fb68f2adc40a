"""The task window: daily tasks and achievements in two tabs, the wallet, the reset countdown, and the
two row kinds its lists clone."""
from . import style
from .screens_popups import filled_text, ref
from .widgets import call, centred, component, icon, image, label, node, page, stretch

NAME = "UITaskWindow"
ROW_SIZE = (940, 210)
LIST_SIZE = (960, 1000)
VIEW_COUNT = 6


def row_button(name, at, caption_id, on_click=None, color="button", active=True):
    """A row's button with its caption in the small size (long captions in some languages)."""
    components = [image(color)]
    components.append(component("Button", onClick=[on_click]) if on_click else component("Button"))
    return node(name, centred("rowButton", at), components, [label("Text", stretch(), caption_id, size="small")],
                active=active)


def event_tag(name, active=False):
    return node(name, centred((150, 50), at=(-385, 80)), [image("tabOn", raycast=False)],
                [label("Text", stretch(), 2127, size="small")], active=active)


def task_row(kind, base):
    """One row; `base` is the row's path in the window, which its references name."""
    def at(path):
        return base + "/" + path
    fields = dict(
        _taskNameText=ref(at("Name"), "MyText"), _taskDescText=ref(at("Desc"), "MyText"),
        _taskProcessText=ref(at("Progress/Text"), "MyText"), _rewardNumText=ref(at("RewardNum"), "MyText"),
        _rewardIcon=ref(at("RewardIcon"), "Image"), _gainBtn=ref(at("GainBtn"), "Button"),
        _hadGainBtn=ref(at("HadGainBtn"), "Button"), _hadGainGo=ref(at("HadGainTick")),
        _proSlider=ref(at("Progress"), "Slider"), _unfinishBtnGo=ref(at("UnfinishBtn")), _bgImg=ref(base, "Image"),
        _moneyImgRect=ref("Bg/Wallet/MoneyIcon"), _diamondImgRect=ref("Bg/Wallet/DiamondIcon"),
        _enActivityImg=ref(at("EventTagEn"), "Image"), _cnActivityImg=ref(at("EventTagCn"), "Image"),
        _finishBgColor=style.PALETTE["rowDone"], _unFinishBgColor=style.PALETTE["row"],
        _finishDescColor="#FFFFFFFF", _unFinishDescColor="#C8CCD6FF")
    buttons = [
        row_button("GainBtn", (320, 0), 2105, call(kind, "OnGainBtnClick", ref=base)),
        row_button("HadGainBtn", (320, 0), 2107, color="grey", active=False),
        node("UnfinishBtn", centred("rowButton", (320, 0)), [image("grey", raycast=False)],
             [label("Text", stretch(), 2108, size="small")], active=False),
    ]
    if kind == "UITaskWindowItem_Daily":
        fields.update(_center=ref(at("Center")), _gainAgainBtn=ref(at("GainAgainBtn"), "Button"))
        buttons.append(row_button("GainAgainBtn", (320, 0), 2106, call(kind, "OnGainAgainBtnClick", ref=base),
                                  active=False))
    slider = node("Progress", centred((500, 48), at=(-80, -62)),
                  [image("track", raycast=False), component("Slider", fillRect=ref(at("Progress/Fill")))],
                  [node("Fill", stretch(), [image("fill", raycast=False)]),
                   filled_text("Text", stretch(), "100/100", size="small")])
    row_rect = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": list(ROW_SIZE)}
    children = [
        icon("RewardIcon", centred((110, 110), at=(-385, 10)), "Textures/TaskReward/money"),
        filled_text("RewardNum", centred((170, 50), at=(-385, -70)), "+10000", size="small"),
        filled_text("Name", centred((500, 60), at=(-80, 60)), "Cannon master"),
        filled_text("Desc", centred((500, 50), at=(-80, 0)), "Play for 10 minutes in all", size="small"),
        slider,
        node("Center", centred((10, 10), at=(320, 0))),
        icon("HadGainTick", centred((60, 60), at=(440, 70)), "Textures/TaskReward/tick"),
        event_tag("EventTagEn"), event_tag("EventTagCn"),
    ] + buttons
    return node("Row", row_rect, [image("row"), component(kind, **fields)], children)


def task_list(name, kind, at, active=True):
    base = "Bg/" + name
    content_rect = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}
    content = node("Content", content_rect, children=[task_row(kind, base + "/Viewport/Content/Row")])
    viewport = node("Viewport", stretch(), [image("clear", raycast=True), component("Mask")], [content])
    scroll = component("ScrollView", content=ref(base + "/Viewport/Content"), viewport=ref(base + "/Viewport"),
                       horizontal=False, vertical=True)
    rex = component("ScrollRectEx", _movement="Vertical", cellPadiding=12, cellWidth=ROW_SIZE[0],
                    cellHeight=ROW_SIZE[1], viewCount=VIEW_COUNT, _content=ref(base + "/Viewport/Content"),
                    _scrollRect=ref(base, "ScrollView"))
    return node(name, centred(LIST_SIZE, at), [scroll, rex], [viewport], active=active)


def tab(name, at, caption_id, red_type, is_on):
    marker = node("On", stretch(), [image("tabOn", raycast=False)], active=is_on)
    badge = node("RedDot", centred((36, 36), at=(130, 40)), [image("fill", raycast=False)])
    toggle = component("Toggle", isOn=is_on, group=ref("Bg/Tabs", "ToggleGroup"),
                       graphic=ref("Bg/Tabs/" + name + "/On", "Image"))
    dot = component("RedDotItem", _RedDot=ref("Bg/Tabs/" + name + "/RedDot"), redDotTypes=[red_type])
    return node(name, centred("tab", at), [image("tabOff"), toggle, dot],
                [marker, label("Text", stretch(), caption_id, size="small"), badge])


def task_window():
    wallet = node("Wallet", centred((900, 90), at=(0, 560)), children=[
        icon("MoneyIcon", centred((80, 80), at=(-400, 0)), "Textures/coins/money"),
        filled_text("MoneyText", centred((300, 70), at=(-200, 0)), "1234567890"),
        icon("DiamondIcon", centred((80, 80), at=(60, 0)), "Textures/coins/diamond"),
        filled_text("DiamondText", centred((300, 70), at=(260, 0)), "1234567890"),
    ])
    tabs = node("Tabs", centred((700, 110), at=(0, 440)), [component("ToggleGroup")], [
        tab("DailyToggle", (-170, 0), 2103, "TaskDaily", True),
        tab("AchToggle", (170, 0), 2104, "TaskAchievement", False),
    ])
    panel = node("Bg", centred("tallWindow"), [image("window")], [
        label("Title", centred((600, 90), at=(0, 670)), 2102, size="title"),
        node("CloseBtn", centred("closeButton", at=(430, 670)),
             [image("clear", raycast=True), component("Button", onClick=[call(NAME, "OnCloseBtnClick")])],
             [icon("Icon", stretch(), "Textures/popups/close")]),
        wallet, tabs,
        filled_text("RefreshDesc", centred((800, 60), at=(0, 350)), "Tasks reset in 23:59:59", size="small"),
        task_list("DailyList", "UITaskWindowItem_Daily", (0, -200)),
        task_list("AchList", "UITaskWindowItem_Ach", (0, -200), active=False),
    ])
    backdrop = node("BgAll", stretch(), [image("dim", raycast=True)])
    fields = dict(_bgAll=ref("BgAll"), _bg=ref("Bg"), _moneyText=ref("Bg/Wallet/MoneyText", "MyText"),
                  _diamondText=ref("Bg/Wallet/DiamondText", "MyText"), _closeBtn=ref("Bg/CloseBtn", "Button"),
                  _refreshDescText=ref("Bg/RefreshDesc", "MyText"),
                  _dailyToggle=ref("Bg/Tabs/DailyToggle", "Toggle"), _achToggle=ref("Bg/Tabs/AchToggle", "Toggle"),
                  _dailyRed=ref("Bg/Tabs/DailyToggle", "RedDotItem"), _achRed=ref("Bg/Tabs/AchToggle", "RedDotItem"),
                  _scrollRectExDaily=ref("Bg/DailyList", "ScrollRectEx"),
                  _scrollRectExAch=ref("Bg/AchList", "ScrollRectEx"))
    return page(NAME, component(NAME, **fields), children=[backdrop, panel])


SCREENS = {"Prefabs/UI/TaskWindow/UITaskWindow": task_window()}
