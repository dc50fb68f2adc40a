"""The offline income window: the time away, the coins and diamonds the air fleet earned, and the ways to
take them."""
from .widgets import centred, component, icon, image, label, node, page
from .widgets_game import my_button, ref, value_text

NAME = "UIOfflineWindow"
PANEL = "bg"


def offline_window():
    fields = {
        "_bgRect": ref(PANEL), "_moneyImg": ref(f"{PANEL}/moneyImg", "Image"),
        "_moneyText": ref(f"{PANEL}/moneyText", "MyText"), "_diamondImg": ref(f"{PANEL}/diamondImg", "Image"),
        "_diamondText": ref(f"{PANEL}/diamondText", "MyText"), "_timeText": ref(f"{PANEL}/timeText", "MyText"),
        "_videoBtn": ref(f"{PANEL}/videoBtn", "MyButton"), "_gainBtn": ref(f"{PANEL}/gainBtn", "MyButton"),
        "_removeAdBtn": ref(f"{PANEL}/removeAdBtn", "MyButton"),
    }
    panel = node(PANEL, centred((900, 1180)), [image("window")], [
        label("title", centred((800, 100), at=(0, 490)), 2603, size="title"),
        value_text("timeText", centred((800, 80), at=(0, 370)), "Away for 02:00:00"),
        icon("moneyImg", centred((150, 150), at=(-240, 200)), "Textures/coins/money"),
        value_text("moneyText", centred((440, 110), at=(110, 200)), "+99999999", size="amount", align="MiddleLeft"),
        icon("diamondImg", centred((150, 150), at=(-240, 20)), "Textures/coins/diamond"),
        value_text("diamondText", centred((440, 110), at=(110, 20)), "+9999", size="amount", align="MiddleLeft"),
        my_button("videoBtn", (0, -170), "longButton", 2601),
        my_button("gainBtn", (0, -330), "longButton", 2600),
        my_button("removeAdBtn", (0, -480), "button", 2602),
    ])
    return page(NAME, component(NAME, **fields), image("dim"), children=[panel])


SCREENS = {"Prefabs/UI/OfflineWindow/UIOfflineWindow": offline_window()}
