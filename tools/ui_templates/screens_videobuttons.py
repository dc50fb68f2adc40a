"""The main page's floating prop buttons, placed over the battle by the main page template: the timed video
buffs (skill rush, auto-bomb rush and the video bomb, whose first use is free) down the right edge, the
income buff with its two views and the bomb button with its count down the left. Positions are in the
page's coordinates (the full canvas, centre origin).

Each button names its prop type in the template; its wired parts are children named after the component's
fields without the underscore (tests tap them by path)."""
from . import style
from .widgets import (button_component, centred, component, icon, image, label, node, stretch,
                      text_component)

SIZE = (150, 150)  # a floating button
EDGE = style.DESIGN[0] / 2 - 150  # each column's centre from the page's middle
TOP = 470  # the first row, under the level strip
ROW = 200  # from one row to the next: the last clears the skill bar
CAPTION = (270, 56)  # a caption under a button

# The bomb shop the bomb button opens with no bombs left; a stand-in until the shop's windows are built.
SCREENS = {}


def run_time_text(name, rect, widest):
    """A number the button writes (seconds, mm:ss, a count): the language changes only its font."""
    return node(name, rect, [component("TextInfo", isLockFont=True),
                             text_component(widest, "caption", kind="MyText")])


def floating(name, at, face, components, children):
    """A round button: its face takes the touch, its parts lie on it."""
    return node(name, centred(SIZE, at), list(components) + [
        component("Image", sprite=face, raycastTarget=True, preserveAspect=True), button_component()],
        children)


def video_tag():
    return icon("vedioImg", centred((72, 56), at=(58, 62)), "Textures/propbuttons/video")


def loading_sign(at=(-58, 58)):
    return node("vidioLoadItem", centred((56, 56), at=at), [
        component("VideoLoadItem"),
        component("Image", sprite="Textures/propbuttons/hourglass", raycastTarget=False, preserveAspect=True)])


def timed_button(name, prop, face, row, show_time):
    """A buff offered for a video a while after each level starts, on screen with a draining ring."""
    stay_ring = node("cdImg", stretch(), [component(
        "Image", sprite="Textures/propbuttons/ring", type="Filled", fillMethod="Radial360", fillAmount=1,
        raycastTarget=False, preserveAspect=True)])
    finger = icon("fingerGo", centred((110, 110), at=(-70, -70)), "Textures/propbuttons/finger")
    finger["active"] = False
    return floating(name, (EDGE, TOP - row * ROW), face,
                    [component("UIMainPageVedioBtn", _propType=prop, _showTime=show_time, _stayTime=15)],
                    [stay_ring, video_tag(), loading_sign(),
                     run_time_text("timeText", centred(CAPTION, at=(0, -100)), "120S"), finger])


def money_button():
    """The income buff: an offer with its minutes, or the time left while it runs."""
    offer = node("notUseGo", stretch(), children=[
        video_tag(), loading_sign(),
        label("timeText_notUse", centred(CAPTION, at=(0, -100)), 169, size="caption"),
    ])
    in_use = node("useGo", stretch(), active=False, children=[
        run_time_text("timeText_Use", centred(CAPTION, at=(0, -100)), "00:00"),
    ])
    return floating("VedioBtn_Money", (-EDGE, TOP), "Textures/propbuttons/incomeUp",
                    [component("UIMainPageVedioBtn_Money", _propType="incomeUp", _showTime=2)], [offer, in_use])


def bomb_button():
    """The player's bombs: one drops per tap; with none left the bomb shop opens."""
    count = run_time_text("propCountText", centred((90, 60), at=(52, -56)), "999")
    return floating("BoomBtn", (-EDGE, TOP - ROW), "Textures/propbuttons/bomb",
                    [component("UIMainPageVedioBtn_Boom", _propType="boom")],
                    [node("countBack", centred((90, 60), at=(52, -56)), [image("window", raycast=False)]), count])


def video_buttons():
    return [
        timed_button("VedioBtn_Skill", "skillUpTime", "Textures/propbuttons/skillUp", 0, 3),
        timed_button("VedioBtn_Auto", "autoBomb", "Textures/propbuttons/autoBomb", 1, 6),
        timed_button("VedioBtn_Boom", "boom", "Textures/propbuttons/bomb", 2, 9),
        money_button(),
        bomb_button(),
    ]
