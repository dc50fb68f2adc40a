"""The air-vehicle build window, the popup a completed vehicle opens, and the makers' test panel with its
bare skill page."""
from .widgets import centred, component, dropdown, icon, image, input_field, label, node, page, stretch
from .widgets_game import my_button, recycling_list, ref, row_rect, value_text

BUILD = "UIBuildWindow"
LIST = "bg/airList"
VEHICLE_CELL = (800, 560)


def vehicle_row(path):
    fields = {"_iconImg": ref(f"{path}/icon", "Image"), "_lockGo": ref(f"{path}/lock", "Image"),
              "_selfRect": ref(path)}
    return node("item", row_rect(VEHICLE_CELL, horizontal=True),
                [component("Image", color="#FFFFFF00", raycastTarget=False), component("UIBuildingWindowItem", **fields)], [
        node("icon", centred((520, 520)), [component("Image", sprite="Textures/buildIcon/airVehicleIcon_1",
                                                     raycastTarget=False, preserveAspect=True)]),
        icon("lock", centred((200, 200)), "Textures/buildIcon/lock"),
    ])


def arrow(name, at, look):
    return my_button(name, at=at, size="arrowButton",
                     children=[icon("arrow", centred((90, 90)), f"Textures/buildIcon/{look}")])


def build_window():
    panel = "bg"
    fields = {
        "_homeBtn": ref(f"{panel}/homeBtn", "MyButton"), "_curIdText": ref(f"{panel}/curIdText", "MyText"),
        "_nextIdText": ref(f"{panel}/nextIdText", "MyText"), "_processText": ref(f"{panel}/processText", "MyText"),
        "_processSlider": ref(f"{panel}/processSlider", "Slider"),
        "_diamondText": ref(f"{panel}/diamondText", "MyText"), "_moneyText": ref(f"{panel}/moneyText", "MyText"),
        "_leftBtn": ref(f"{panel}/leftBtn", "MyButton"), "_rightBtn": ref(f"{panel}/rightBtn", "MyButton"),
        "_pieceCountText": ref(f"{panel}/pieceCountText", "MyText"),
        "_airScrollEx": ref(LIST, "ScrollRectEx"), "_addpieceBtn": ref(f"{panel}/addpieceBtn", "LongClickButton"),
    }
    slider_path = f"{panel}/processSlider"
    slider = node("processSlider", centred((760, 60), at=(0, -170)),
                  [image("field", raycast=False),
                   component("Slider", interactable=False, fillRect=ref(f"{slider_path}/fillArea/fill"))],
                  [node("fillArea", stretch(), children=[node("fill", stretch(), [image("button", raycast=False)])])])
    body = node(panel, centred((1000, 1560)), [image("window")], [
        label("title", centred((600, 100), at=(-120, 700)), 2604, size="title"),
        my_button("homeBtn", at=(350, 700), size=(220, 110), caption_id=2617),
        recycling_list("airList", centred((VEHICLE_CELL[0], VEHICLE_CELL[1]), at=(0, 330)), LIST, vehicle_row(f"{LIST}/Viewport/Content/item"),
                       horizontal=True, cell=VEHICLE_CELL, padding=0, view_count=1, draggable=False),
        arrow("leftBtn", (-440, 330), "arrowLeft"),
        arrow("rightBtn", (440, 330), "arrowRight"),
        label("curLabel", centred((360, 70), at=(-220, -10)), 2629),
        value_text("curIdText", centred((360, 100), at=(-220, -85)), "99", size="amount"),
        label("nextLabel", centred((360, 70), at=(220, -10)), 2630),
        value_text("nextIdText", centred((360, 100), at=(220, -85)), "Max", size="amount"),
        slider,
        value_text("processText", centred((300, 60), at=(0, -170)), "100.0%"),
        label("incomeLabel", centred((800, 70), at=(0, -270)), 2605),
        icon("moneyIcon", centred((100, 100), at=(-300, -370)), "Textures/coins/money"),
        value_text("moneyText", centred((560, 90), at=(60, -370)), "121200/H", align="MiddleLeft"),
        icon("diamondIcon", centred((100, 100), at=(-300, -480)), "Textures/coins/diamond"),
        value_text("diamondText", centred((560, 90), at=(60, -480)), "999.99K/H", align="MiddleLeft"),
        icon("pieceIcon", centred((110, 110), at=(-380, -640)), "Textures/coins/pieceIcon"),
        value_text("pieceCountText", centred((200, 90), at=(-230, -640)), "9999", align="MiddleLeft"),
        my_button("addpieceBtn", at=(200, -640), size="longButton", caption_id=2606, kind="LongClickButton"),
    ])
    return page(BUILD, component(BUILD, **fields), image("dim"), children=[body])


def build_offline_window():
    name = "UIBuildOfflineWindow"
    panel = "bg"
    fields = {"_bgRect": ref(panel), "_confirmBtn": ref(f"{panel}/confirmBtn", "MyButton")}
    for when in ("old", "new"):
        for what in ("money", "diamond"):
            fields[f"_{what}Text_{when}"] = ref(f"{panel}/{what}Text_{when}", "MyText")
    body = node(panel, centred((900, 760)), [image("window")], [
        label("title", centred((800, 100), at=(0, 290)), 2607, size="title"),
        label("before", centred((300, 70), at=(-190, 170)), 2608),
        label("now", centred((300, 70), at=(230, 170)), 2609),
        icon("moneyIcon", centred((90, 90), at=(-380, 60)), "Textures/coins/money"),
        value_text("moneyText_old", centred((300, 80), at=(-190, 60)), "121200/H"),
        value_text("moneyText_new", centred((300, 80), at=(230, 60)), "121200/H"),
        icon("diamondIcon", centred((90, 90), at=(-380, -60)), "Textures/coins/diamond"),
        value_text("diamondText_old", centred((300, 80), at=(-190, -60)), "99/H"),
        value_text("diamondText_new", centred((300, 80), at=(230, -60)), "99/H"),
        my_button("confirmBtn", at=(0, -250), caption_id=2610),
    ])
    return page(name, component(name, **fields), image("dim"), children=[body])


def pm_window():
    name = "UIPMWindow"
    panel = "bg"
    buttons = [("passLvBtn", 2620), ("addMoneyBtn", 2622), ("addDiamondBtn", 2623), ("unlockSkillBtn", 2624),
               ("closeMusicBgBtn", 2625), ("closeAutoBtn", 2626), ("closeUnlockBallAnimBtn", 2627),
               ("closeUIBtn", 2628)]
    fields = {"_bgRect": ref(panel), "_lvDrop": ref(f"{panel}/lvDrop", "Dropdown"),
              "_passLvInputText": ref(f"{panel}/passLvInputText", "InputField"),
              "_passLvOKBtn": ref(f"{panel}/passLvOKBtn", "MyButton"), "_closeBtn": ref(f"{panel}/closeBtn", "MyButton")}
    children = [
        label("title", centred((600, 100), at=(-120, 640)), 2618, size="title"),
        my_button("closeBtn", at=(350, 640), size=(220, 110), caption_id=2617),
        dropdown("lvDrop", centred("field", at=(-150, 480)), f"{panel}/lvDrop", list_height=700),
        input_field("passLvInputText", centred((300, 110), at=(-150, 340)), f"{panel}/passLvInputText", limit=6),
        my_button("passLvOKBtn", at=(250, 340), size=(340, 120), caption_id=2621),
    ]
    for k, (button_name, text_id) in enumerate(buttons):
        fields[f"_{button_name}"] = ref(f"{panel}/{button_name}", "MyButton")
        x = -220 if k % 2 == 0 else 220
        children.append(my_button(button_name, at=(x, 160 - (k // 2) * 160), size=(420, 130), caption_id=text_id))
    body = node(panel, centred((1000, 1420)), [image("window")], children)
    return page(name, component(name, **fields), children=[body])


def pm_page():
    name = "UIMainPage_PM"
    rows = "bg/skillRows"
    row = node("row", row_rect((1000, 150)), [image("fieldItem"), component("ScrollRectItem")])
    body = node("bg", stretch(), children=[
        recycling_list("skillRows", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                     "sizeDelta": [0, 640], "anchoredPosition": [0, 60]},
                       rows, row, cell=(1000, 150), padding=10, view_count=4),
    ])
    fields = {"_bgRect": ref("bg"), "_scrollViewEx": ref(rows, "ScrollRectEx")}
    return page(name, component(name, **fields), children=[node("WindowContent", stretch()), body])


SCREENS = {
    "Prefabs/UI/BuildWindow/UIBuildWindow": build_window(),
    "Prefabs/UI/OfflineWindow/UIBuildOfflineWindow": build_offline_window(),
    "Prefabs/UI/PMWindow/UIPMWindow": pm_window(),
    "Prefabs/UI/PMWindow/UIMainPage_PM": pm_page(),
}
