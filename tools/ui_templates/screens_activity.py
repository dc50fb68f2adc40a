"""The activity windows: the list of the player's activities with its rows, and the result of a run."""
from .screens_results import backdrop, filled, my_button, ref
from .widgets import call, centred, component, icon, image, label, node, page, stretch

ROW = (960, 440)  # one activity row
VIEW_COUNT = 3  # rows the list makes; fewer when there are fewer activities


def reward_amount(name, sprite, at, sample="99999"):
    return node(name, centred((250, 90), at=at), children=[
        icon(name + "Icon", centred((80, 80), at=(-80, 0)), sprite),
        filled(name + "Text", centred((160, 80), at=(45, 0)), sample, size="small", align="MiddleLeft"),
    ])


ROW_PATH = "Bg/List/Viewport/Content/Row/"  # references count from the template's root


def row_ref(path):
    return {"ref": ROW_PATH + path}


def activity_row():
    """An activity's row (HaveGo) and the placeholder after the last one (NotHaveGo)."""
    name = "UIActivityWindowItem"
    start = my_button("StartBtn", at=(300, -150), size=(300, 110), children=[
        node("Gray", stretch(), [image("windowPlain")], active=False),
        node("RedHot", centred((36, 36), at=(140, 50)), [component("Image", color="#E8453CFF", raycastTarget=False)]),
        filled("Count", centred((60, 50), at=(118, -40)), "3", size="small"),
    ])
    start["children"].insert(0, filled("Text", centred((240, 80), at=(-20, 10)), "Continue", size="button"))
    have = node("HaveGo", stretch(), [component("Image", sprite="Textures/ActivityItemBg/activity_bg_1",
                                                raycastTarget=False)], [
        filled("Name", centred((560, 80), at=(-180, 170)), "Festival rush", align="MiddleLeft"),
        filled("Time", centred((340, 110), at=(290, 155)), "2024.1.1-2036.1.1\n00:00:00", size="small"),
        filled("Desc", centred((560, 100), at=(-180, 85)), "Beat bosses to win the festival skin", size="small",
               align="MiddleLeft"),
        filled("Desc2", centred((560, 50), at=(-180, 20)), "", size="small", align="MiddleLeft"),
        node("Box", centred((160, 160), at=(-370, -100)), [component("Image", raycastTarget=False, preserveAspect=True)]),
        node("Rewards", centred((480, 180), at=(-70, -100)), children=[
            reward_amount("Money", "Textures/coins/money", (-120, 42)),
            reward_amount("Diamond", "Textures/coins/diamond", (120, 42)),
            reward_amount("SuiPian", "Textures/coins/suiPian", (-120, -42)),
            node("Stock", centred((250, 90), at=(120, -42)), children=[
                node("FragmentImg", centred((60, 60), at=(-85, 0)),
                     [component("Image", sprite="Textures/coins/suiPian", raycastTarget=False, preserveAspect=True)]),
                filled("FragmentCount", centred((150, 80), at=(20, 0)), ":  99999", size="small", align="MiddleLeft"),
            ]),
        ]),
        filled("Tries", centred((300, 50), at=(300, -65)), "3 tries left", size="small"),
        start,
        my_button("GotoShopBtn", at=(300, 45), size=(300, 90), caption_id=2313, caption_size="small"),
    ])
    placeholder = node("NotHaveGo", stretch(), [image("windowPlain")], [
        label("Soon", centred((800, 100)), 2309),
    ], active=False)
    row_rect = {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [0, 0],
                "sizeDelta": list(ROW)}
    ref = row_ref
    fields = dict(
        _haveGo=ref("HaveGo"), _notHaveGo=ref("NotHaveGo"), _haveGoImg=ref("HaveGo"),
        _gotoShopBtn=ref("HaveGo/GotoShopBtn"), _nameText=ref("HaveGo/Name"), _timeText=ref("HaveGo/Time"),
        _descText=ref("HaveGo/Desc"), _descText2=ref("HaveGo/Desc2"), _boxIcon=ref("HaveGo/Box"),
        _diamondText=ref("HaveGo/Rewards/Diamond/DiamondText"), _moneyText=ref("HaveGo/Rewards/Money/MoneyText"),
        _suiPianIcon=ref("HaveGo/Rewards/SuiPian/SuiPianIcon"), _suiPianText=ref("HaveGo/Rewards/SuiPian/SuiPianText"),
        _countText=ref("HaveGo/Tries"), _startBtn=ref("HaveGo/StartBtn"), _grayImg=ref("HaveGo/StartBtn/Gray"),
        _startBtn_text=ref("HaveGo/StartBtn/Text"), _redHot=ref("HaveGo/StartBtn/RedHot"),
        _startBtn_countText=ref("HaveGo/StartBtn/Count"), _fragmentImg=ref("HaveGo/Rewards/Stock/FragmentImg"),
        _fragmentCountText=ref("HaveGo/Rewards/Stock/FragmentCount"),
    )
    # Under the row's top-left pivot a stretched view needs its position said, or it keeps the pivot's.
    for view in (have, placeholder):
        view["rect"]["anchoredPosition"] = [0, 0]
    return node("Row", row_rect, [component(name, **fields)], [have, placeholder])


def activity_window():
    name = "UIActivityWindow"
    rows_height = VIEW_COUNT * ROW[1] + (VIEW_COUNT - 1) * 10
    content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [0, 0],
                    "sizeDelta": [0, rows_height]},
                   children=[activity_row()])
    viewport = node("Viewport", stretch(), [component("RectClip")], [content])
    scroller = node("List", centred((ROW[0], rows_height + 20), at=(0, -60)), [
        component("ScrollView", content=ref("Bg/List/Viewport/Content"), viewport=ref("Bg/List/Viewport"),
                  horizontal=False, vertical=True, movementType="Clamped", inertia=False),
        component("ScrollRectEx", _movement="Vertical", cellPadiding=10, cellHeight=ROW[1], cellWidth=ROW[0],
                  viewCount=VIEW_COUNT, _content=ref("Bg/List/Viewport/Content"), _scrollRect=ref("Bg/List")),
    ], [viewport])
    panel = node("Bg", centred((1000, 1600)), [image("window")], [
        label("Title", centred((700, 110), at=(0, 720)), 2308, size="title"),
        my_button("CloseBtn", at=(430, 730), size="closeButton", on_click=call(name, "OnCloseBtnClick"),
                  children=[label("X", stretch(), 2314, size="small")]),
        scroller,
    ])
    panel["children"][1]["rect"]["sizeDelta"] = [120, 100]
    fields = dict(_bgAll=ref("BgAll"), _bg=ref("Bg"), _closeBtn=ref("Bg/CloseBtn"), _scrollRectEx=ref("Bg/List"))
    return page(name, component(name, **fields), children=[node("BgAll", stretch(), [image("dim", raycast=True)]), panel])


def activity_result_window():
    name = "UIGameResultWindow_Activity"
    rival = node("First", centred((860, 110), at=(0, 320)), [image("windowPlain")], [
        icon("Medal", centred((90, 90), at=(-370, 0)), "Textures/minCimedals/minCimedal1"),
        filled("Name", centred((560, 90), at=(-30, 0)), "No.1 WWWWWWWW..", size="small", align="MiddleLeft"),
        filled("Kills", centred((200, 90), at=(320, 0)), "x100"),
    ])
    reward = node("Reward", centred((860, 160), at=(0, -230)), children=[
        reward_amount("Money", "Textures/coins/money", (-290, 0), sample="+99999"),
        reward_amount("Diamond", "Textures/coins/diamond", (0, 0), sample="+9999"),
        reward_amount("SuiPian", "Textures/coins/suiPian", (290, 0), sample="+9999"),
    ])
    panel = node("Bg", centred((960, 1300)), [image("window")], [
        label("Title", centred((860, 110), at=(0, 560)), 2305, size="title"),
        filled("SelfRank", centred((300, 100), at=(0, 450)), "N10000", size="title"),
        rival,
        label("Record", centred((600, 70), at=(0, 220)), 2306),
        label("KillsLabel", centred((400, 80), at=(-200, 130)), 2310),
        filled("PlayerKills", centred((300, 80), at=(200, 130)), "x100"),
        node("Box", centred((200, 200), at=(-150, -50)), [component("Image", raycastTarget=False, preserveAspect=True)]),
        filled("Progress", centred((260, 100), at=(130, -50)), "x24", size="title"),
        reward,
        my_button("VideoBtn", at=(0, -390), size=(460, 140), on_click=call(name, "OnVedioBtnClick"), children=[
            icon("Video", centred((100, 100), at=(-160, 0)), "Textures/Results/video"),
            label("Text", centred((300, 120), at=(50, 0)), 2307, size="button"),
        ]),
        my_button("GainBtn", at=(0, -550), size=(360, 120), caption_id=2302, on_click=call(name, "OnGainBtnClick")),
    ])
    fields = dict(
        _bgRect=ref("Bg"), _vedioBtn=ref("Bg/VideoBtn"), _gainBtn=ref("Bg/GainBtn"), _selfRankText=ref("Bg/SelfRank"),
        _firstGo=ref("Bg/First"), _nameText_first=ref("Bg/First/Name"), _killText_first=ref("Bg/First/Kills"),
        _descText=ref("Bg/Record"), _killText_player=ref("Bg/PlayerKills"), _progressText_icon=ref("Bg/Box"),
        _progressText_player=ref("Bg/Progress"), _diamondText=ref("Bg/Reward/Diamond/DiamondText"),
        _moneyText=ref("Bg/Reward/Money/MoneyText"), _suiPianIcon=ref("Bg/Reward/SuiPian/SuiPianIcon"),
        _suiPianText=ref("Bg/Reward/SuiPian/SuiPianText"),
    )
    return page(name, component(name, **fields), children=[backdrop(), panel])


SCREENS = {
    "Prefabs/UI/ActivityWindow/UIActivityWindow": activity_window(),
    "Prefabs/UI/GameResultWindow/UIGameResultWindow_Activity": activity_result_window(),
}
