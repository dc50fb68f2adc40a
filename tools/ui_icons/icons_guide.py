"""The guide's and the new weapon window's pictograms."""
from .draw import SIZE, Icon, badge, box, circle, line, polygon, ring, star

C = SIZE / 2


def check():
    return badge("#3CB371", (line(34, 66, 56, 88, 14), "#FFFFFF"), (line(56, 88, 96, 44, 14), "#FFFFFF"))


def satellite():
    icon = Icon()
    icon.fill(ring(C, C, 46, 6), "#9BE3FF90")
    icon.fill(circle(C, C, 26), "#2FA8FF")
    icon.fill(circle(C - 8, C - 8, 9), "#FFFFFFA0")
    icon.fill(circle(C + 40, C - 24, 11), "#FFC928")
    return icon


def finger():
    """A pointing hand: the guide's finger."""
    icon = Icon()
    icon.fill(box(C + 2, C + 22, 30, 30, 14), "#FFE0C4")
    icon.fill(box(C - 8, C - 22, 10, 34, 10), "#FFE0C4")
    icon.fill(circle(C - 8, C - 54, 10), "#FFE0C4")
    for dx in (14, 30):
        icon.fill(box(C - 8 + dx + 2, C + 2, 8, 14, 8), "#F2C6A0")
    return icon


ICONS = {
    "Textures/guide/check": check,
    "Textures/guide/satellite": satellite,
    "Textures/guide/finger": finger,
}


def aim():
    icon = Icon()
    icon.fill(ring(C, C, 44, 8), "#FF5A5A")
    icon.fill(ring(C, C, 22, 6), "#FF5A5A")
    for a, b, c, d in ((C, 4, C, 30), (C, SIZE - 30, C, SIZE - 4), (4, C, 30, C), (SIZE - 30, C, SIZE - 4, C)):
        icon.fill(line(a, b, c, d, 6), "#FF5A5A")
    return icon


def arrow_up(background):
    return badge(background, (polygon([(C, 26), (98, 70), (76, 70), (76, 102), (52, 102), (52, 70), (30, 70)]),
                              "#FFFFFF"))


def bomb():
    icon = Icon()
    icon.fill(circle(C - 6, C + 10, 40), "#303848")
    icon.fill(circle(C - 20, C - 4, 10), "#FFFFFF50")
    icon.fill(line(C + 20, C - 22, C + 36, C - 42, 8), "#B08040")
    icon.fill(star(C + 40, C - 46, 16, 7), "#FFC928")
    return icon


ICONS.update({
    "Textures/guide/aim": aim,
    "Textures/guide/skill": lambda: badge("#9B59D0", (star(C, C, 36, 15), "#FFFFFF")),
    "Textures/guide/unlock": lambda: badge("#E59A00", (box(C, C + 12, 28, 22, 5), "#FFFFFF"),
                                           (ring(C + 16, C - 14, 14, 7), "#FFFFFF")),
    "Textures/guide/upgrade": lambda: arrow_up("#3CB371"),
    "Textures/guide/power": lambda: arrow_up("#E0508A"),
    "Textures/guide/bomb": bomb,
})
