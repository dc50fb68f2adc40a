"""Every screen template, by its asset path (under assets/, without ".template.json"). The framework's
screens are here; each feature's screens are in its own module `screens_<feature>.py` beside this one,
whose `SCREENS` joins these. docs/screens.md tells how to add one."""
import importlib
import pkgutil

from . import style
from .screens_videobuttons import video_buttons
from .widgets import (button, call, centred, component, icon, image, layer_roots, node, on_bottom, page,
                      stand_in, stretch, text, window)


def message_box():
    """A light sheet rising from the bottom: the message, two answers and a corner close button."""
    answers = node("ButtonPanel", centred((1000, 160), at=(0, -250)), children=[
        button("ConfirmButton", at=(-250, 0), size="wideButton", caption="OK"),
        button("RefuseButton", at=(250, 0), size="wideButton", caption="Cancel"),
    ])
    message = text("Message", centred((880, 360), at=(0, 120)))
    message["components"][0]["fields"]["color"] = style.PALETTE["panelText"]  # dark on the light sheet
    close = button("CancelButton", at=(440, 336), size="closeButton",
                   children=[icon("Icon", centred((60, 60)), "Textures/popups/close")])
    sheet = node("Panel", on_bottom("sheet"), [image("sheet")], [message, answers, close])
    return page("MessageBox", component("MessageBox"), component("UIDepth", _depth="UIPopup"), image("dim"),
                children=[sheet])


def ui_canvas():
    """The canvas every screen opens in, with its layer holders in drawing order."""
    canvas = component("Canvas", renderMode="Camera", planeDistance=100)
    scaler = component("CanvasScaler", mode="ScaleWithScreenSize", referenceResolution=list(style.DESIGN),
                       matchWidthOrHeight=0)
    roots = layer_roots("UIGameRoot", "UIContent", "UITopRoot", "UISceenRoot", "UIBlockerRoot", "UIFxRoot")
    return node("UICanvas", {}, [canvas, scaler, component("UiRaycaster"), component("RootCanvas"),
                                 component("UIController")], roots)


def framework_loading():
    return page("UILoading", children=[
        node("bg", stretch(), [component("RawImage")]),
        text("progress_text", centred((800, 80), at=(0, -600))),
    ])


def framework_login():
    field = [image(), component("InputField")]
    return page("UILogin", children=[
        node("bg", stretch(), [image(), component("Button")]),
        node("logo", centred((400, 200), at=(0, 600)), [image()]),
        node("center", centred((800, 400), at=(0, 0)), children=[
            text("usernameDes", centred((600, 80), at=(0, 100))),
        ]),
        node("usernameInput", centred((600, 100), at=(0, -250)), field),
        node("passwordInput", centred((600, 100), at=(0, -370)), field),
        button("cancelBtn", at=(-250, -500)),
        node("bottom", centred((1080, 200), at=(0, -700)), children=[button("okBtn", at=(250, 0))]),
    ])


FRAMEWORK_SCREENS = {
    "Prefabs/UI/Blocker/UIBlocker": page("UIBlocker", component("UIDepth", _depth="UIBlocker"),
                                         image("clear", raycast=True)),
    "Prefabs/UI/MessageBox/MessageBox": message_box(),
    "UI/UICanvas": ui_canvas(),
    "UI/Framework/UILoading": framework_loading(),
    "UI/Framework/UILogin": framework_login(),
    "UI/MakeGuide/MakeUI_0": page("MakeUI_0", image("guideDim")),
}


def feature_screens():
    """Every `screens_<feature>.py` module's SCREENS, in module order; a path two modules write is an error."""
    joined = dict(FRAMEWORK_SCREENS)
    package = __name__.rsplit(".", 1)[0]
    modules = pkgutil.iter_modules(importlib.import_module(package).__path__)
    for name in sorted(m.name for m in modules if m.name.startswith("screens_")):
        for path, root in importlib.import_module(package + "." + name).SCREENS.items():
            if path in joined:
                raise SystemExit(f"{path} is described twice ({name})")
            joined[path] = root
    return joined


SCREENS = feature_screens()
