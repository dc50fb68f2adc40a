"""The skin window's pictures (Textures/SkinWindow/): one per skin row of the three skin tables, and the
lock of a skin not owned."""
from .draw import SIZE, Icon, badge, box, circle, polygon, ring, star

C = SIZE / 2
KINDS = ["general", "shot", "laser", "ice", "energy", "flame", "rocket", "light", "turn"]
KIND_COLOURS = ["#E0A030", "#C05050", "#40B0E0", "#80D0F0", "#A060E0", "#F07030", "#909090", "#F0E040", "#50C080"]


def cannon_skin(colour, golden):
    ring_colour = "#FFD700" if golden else "#FFFFFF"
    return badge(colour, (box(C, C + 14, 30, 22, 6), "#2B2F3A"), (box(C, C - 14, 12, 30, 4), "#2B2F3A"),
                 (ring(C, C, 52, 5), ring_colour))


def ui_skin(festival):
    icon = Icon()
    icon.fill(box(C, C, 44, 56, 10), "#2E3A5C" if not festival else "#8E2440")
    icon.fill(box(C, C - 30, 34, 10, 4), "#3A7BD5" if not festival else "#FFD700")
    icon.fill(box(C, C + 20, 34, 26, 4), "#47506B" if not festival else "#C04060")
    if festival:
        icon.fill(star(C, C + 20, 18, 8), "#FFD700")
    return icon


def auto_bomb():
    return badge("#2E8B57", (circle(C, C + 6, 30), "#2B2F3A"), (star(C + 26, C - 28, 14, 6), "#FFB020"))


def lock():
    return badge("#47506B", (ring(C, C - 16, 20, 8), "#FFFFFF"), (box(C, C + 18, 28, 22, 5), "#FFFFFF"),
                 (circle(C, C + 16, 6), "#47506B"))


ICONS = {"Textures/SkinWindow/lock": lock, "Textures/SkinWindow/uiskin_0": lambda: ui_skin(False),
         "Textures/SkinWindow/uiskin_1": lambda: ui_skin(True), "Textures/SkinWindow/autoskin_0": auto_bomb}
for _kind, _colour in zip(KINDS, KIND_COLOURS):
    ICONS["Textures/SkinWindow/ballskin_%s_0" % _kind] = lambda c=_colour: cannon_skin(c, False)
ICONS["Textures/SkinWindow/ballskin_general_1"] = lambda: cannon_skin(KIND_COLOURS[0], True)
