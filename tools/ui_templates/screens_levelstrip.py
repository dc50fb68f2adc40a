"""The level strip's other views of the chapter, placed in the main page's strip: a progress bar through
the chapter behind the four cells, and, off until a screen turns them on, a row of check-point bubbles and
the older cells that slide one place on.
"""
from .widgets import centred, component, icon, image, node, text_component

ICONS = "Textures/MainPage/"
PAGE = "UIMainPage"
PLACES = ["Left", "Center", "Right", "SecRight"]


def level_slider(width, height=16):
    """A bar from the first cell to the last; the cells stand over it."""
    fill_area = node("Fill Area", dict(centred((0, 0)), anchorMin=[0, 0], anchorMax=[1, 1]), children=[
        node("Fill", dict(centred((0, 0)), anchorMin=[0, 0], anchorMax=[1, 1]),
             [image("progress")])])
    slider = component("Slider", fillRect={"ref": "@levelSlider/Fill Area/Fill"}, value=0, interactable=False)
    return node("levelSlider", centred((width, height)),
                [image("listBack"), slider,
                 component("UIMainPageLevelSlider", _slider={"ref": "@levelSlider", "component": "Slider"})],
                [fill_area])


def check_point(index, x, spacing):
    # A number, not a language text: the text keeps what the bubble writes and takes only the font.
    number = [component("TextInfo", isLockFont=True), text_component("88", size="counter", kind="MyText")]
    children = [node("checkText", centred((80, 56)), number),
                icon("bossIcon", centred((64, 64)), ICONS + "boss")]
    if index < 3:
        children.append(icon("nextJian", centred((36, 36), at=(spacing / 2, 0)), ICONS + "arrow"))
    return node(f"checkPoint{index}", centred((90, 90), at=(x, 0)),
                [component("Image", sprite=ICONS + "lvNotPass", raycastTarget=False),
                 component("UIMainPageCheckPointItem", _checkPointIndex=index,
                           _overCheckPointColor=[0, 210, 255, 1], _notOverCheckPointColor=[1, 1, 1, 1])],
                children)


def check_points(xs, at_y):
    spacing = xs[1] - xs[0]
    return node("checkPoints", centred((680, 100), at=(0, at_y)), [],
                [check_point(i, x, spacing) for i, x in enumerate(xs)], active=False)


def old_cell(place, x):
    cell = f"@oldLvItem{place}"
    fields = dict(_uiMainPae={"ref": "", "component": PAGE}, _mainPageLvType=place,
                  _selfImg={"ref": cell, "component": "Image"}, _bossImg={"ref": cell + "/bossImg", "component": "Image"},
                  _jianImg={"ref": cell + "/jianImg", "component": "Image"},
                  _lvText={"ref": cell + "/lvText", "component": "Text"},
                  _curLvSprite=ICONS + "lvCurrent", _otherLvSprite=ICONS + "lvNotPass")
    return node(f"oldLvItem{place}", centred((120, 120), at=(x, 0)),
                [component("Image", sprite=ICONS + "lvNotPass", raycastTarget=False),
                 component("UIMainPageLvItem", **fields)],
                [node("lvText", centred((110, 70)), [text_component("888", size="counter")]),
                 icon("bossImg", centred((90, 90)), ICONS + "boss"),
                 icon("jianImg", centred((40, 40), at=(-82, 0)), ICONS + "arrow")])


def old_cells(xs):
    """Where the strip's cells stand, so that a slide lands on the next cell's place."""
    return node("oldLvItems", centred((680, 150)), [],
                [old_cell(place, x) for place, x in zip(PLACES, xs)], active=False)


SCREENS = {}
