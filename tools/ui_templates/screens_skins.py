"""The skin window in three tabs, the group it places per cannon kind (a title and a grid of three to a
row) and the cell each skin gets."""
from .screens_popups import filled_text, ref
from .widgets import call, centred, component, icon, image, label, node, page, stretch

NAME = "UISkinWindow"
CELL = (280, 330)
GROUP_PATH = "Prefabs/UI/SkinWindow/item_title3to1"
CELL_PATH = "Prefabs/UI/SkinWindow/skinItem"


def skin_cell():
    have = node("HaveGo", stretch(), children=[
        icon("SkinIcon", centred((180, 180), at=(0, 40)), "Textures/SkinWindow/ballskin_general_0"),
        filled_text("Name", centred((260, 60), at=(0, -100)), "Golden cannon", size="small"),
        icon("Gou", centred((64, 64), at=(100, 130)), "Textures/TaskReward/tick"),
        icon("Lock", centred((64, 64), at=(-100, 130)), "Textures/SkinWindow/lock"),
        dict(label("Desc", centred((260, 50), at=(0, -40)), 2126, size="small"), active=False),
        node("GotoShopBtn", centred((200, 80), at=(0, -40)),
             [image("button"), component("Button", onClick=[call("UISkinItem", "OnGotoShopBtnClick")])],
             [label("Text", stretch(), 2125, size="small")], active=False),
    ])
    soon = node("SoonGo", stretch(), [image("grey", raycast=False)], [label("Text", centred((260, 60)), 2124, size="small")],
                active=False)
    fields = dict(_selfBtn=ref("", "Button"), _selfImg=ref("", "Image"), _haveGo=ref("HaveGo"),
                  _skinIcon=ref("HaveGo/SkinIcon", "Image"), _descText=ref("HaveGo/Desc", "MyText"),
                  _nameText=ref("HaveGo/Name", "MyText"), _gouImg=ref("HaveGo/Gou"), _lockImg=ref("HaveGo/Lock"),
                  _gotoShopBtn=ref("HaveGo/GotoShopBtn", "Button"), _soonGo=ref("SoonGo"))
    cell_rect = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -165], "sizeDelta": list(CELL)}
    return node("skinItem", cell_rect, [image("row"), component("Button", onClick=[call("UISkinItem", "OnSelfBtnClick")]),
                                            component("UISkinItem", **fields)], [have, soon])


def skin_group():
    top = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]}
    title = node("Title", dict(top, sizeDelta=[900, 80]), [image("tabOff", raycast=False)],
                 [filled_text("Name", stretch(), "Lightning", size="body")])
    grid = node("ItemBg", stretch())
    fields = dict(_titleGo=ref("Title"), _titleNameText=ref("Title/Name", "MyText"), _itemBg=ref("ItemBg"),
                  _skinItem=CELL_PATH)
    # The window stacks the groups in its list; alone, a group stands below a notch.
    return node("item_title3to1", dict(top, anchoredPosition=[0, -200], sizeDelta=[900, 420]),
                [component("UISkinWindowItem", **fields)],
                [title, grid])


def tab(name, at, caption_id, is_on):
    marker = node("On", stretch(), [image("tabOn", raycast=False)], active=is_on)
    toggle = component("Toggle", isOn=is_on, group=ref("Bg/Tabs", "ToggleGroup"), graphic=ref("Bg/Tabs/" + name + "/On", "Image"))
    return node(name, centred("tab", at), [image("tabOff"), toggle], [marker, label("Text", stretch(), caption_id, size="small")])


def skin_window():
    content_rect = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}
    content = node("Content", content_rect)
    viewport = node("Viewport", stretch(), [image("clear", raycast=True), component("Mask")], [content])
    scroll = node("Scroll", centred((940, 1100), at=(0, -150)),
                  [component("ScrollView", content=ref("Bg/Scroll/Viewport/Content"), viewport=ref("Bg/Scroll/Viewport"),
                             horizontal=False, vertical=True)], [viewport])
    tabs = node("Tabs", centred((960, 110), at=(0, 520)), [component("ToggleGroup")], [
        tab("BallToggle", (-310, 0), 2121, True), tab("UIToggle", (0, 0), 2122, False),
        tab("AutoBallToggle", (310, 0), 2123, False)])
    panel = node("Bg", centred("tallWindow"), [image("window")], [
        label("Title", centred((600, 90), at=(0, 660)), 2120, size="title"),
        node("CloseBtn", centred("closeButton", at=(430, 660)),
             [image("clear", raycast=True), component("Button", onClick=[call(NAME, "OnCloseBtnClick")])],
             [icon("Icon", stretch(), "Textures/popups/close")]),
        tabs, scroll])
    backdrop = node("BgAll", stretch(), [image("dim", raycast=True)])
    fields = dict(_bgAll=ref("BgAll"), _bg=ref("Bg"), _closeBtn=ref("Bg/CloseBtn", "Button"),
                  _ballToggle=ref("Bg/Tabs/BallToggle", "Toggle"), _uiToggle=ref("Bg/Tabs/UIToggle", "Toggle"),
                  _autoBallToggle=ref("Bg/Tabs/AutoBallToggle", "Toggle"),
                  _skinScrollViewContent=ref("Bg/Scroll/Viewport/Content"), _item_title3to1=GROUP_PATH)
    return page(NAME, component(NAME, **fields), children=[backdrop, panel])


SCREENS = {
    "Prefabs/UI/SkinWindow/UISkinWindow": skin_window(),
    GROUP_PATH: skin_group(),
    CELL_PATH: skin_cell(),
}
