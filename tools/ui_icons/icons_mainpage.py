"""The main page's pictograms (Textures/MainPage/): its window buttons, tabs, level cells and countdown,
and the buff tip's prop icons (Textures/propIcon/)."""
from .draw import SIZE, Icon, badge, box, circle, line, polygon, ring, star

C = SIZE / 2
WHITE = "#FFFFFF"
DARK = "#1B2440"
GOLD = "#FFC928"


def plain(*layers):
    """Pictogram layers with no badge behind them (a button's face is the background)."""
    icon = Icon()
    for shape, color in layers:
        icon.fill(shape, color)
    return icon


def gear():
    teeth = [line(C, C, C + 44 * dx, C + 44 * dy, 18) for dx, dy in
             ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))]
    layers = [(t, WHITE) for t in teeth] + [(circle(C, C, 34), WHITE), (circle(C, C, 14), "#3A7BD5")]
    return plain(*layers)


def task_list():
    layers = [(box(C, C, 38, 46, 8), WHITE)]
    for y in (C - 22, C, C + 22):
        layers += [(circle(C - 20, y, 5), "#3A7BD5"), (box(C + 8, y, 18, 4, 2), "#3A7BD5")]
    return plain(*layers)


def trophy():
    return plain((polygon([(C - 34, 26), (C + 34, 26), (C + 26, 66), (C - 26, 66)]), GOLD),
                 (circle(C, 58, 26), GOLD), (ring(C - 34, 44, 14, 7), GOLD), (ring(C + 34, 44, 14, 7), GOLD),
                 (box(C, 90, 8, 12), GOLD), (box(C, 104, 26, 6, 3), GOLD))


def flag():
    return plain((line(36, 24, 36, 108, 8), WHITE),
                 (polygon([(40, 26), (100, 38), (72, 52), (100, 66), (40, 70)]), "#FF6B6B"))


def bag():
    return plain((ring(C, 46, 18, 7), WHITE), (box(C, 78, 40, 30, 8), WHITE), (circle(C, 74, 8), "#3A7BD5"))


def brush():
    return plain((line(92, 28, 56, 70, 12), "#D9A066"), (circle(48, 82, 18), "#E0508A"),
                 (polygon([(34, 90), (50, 104), (26, 110)]), "#E0508A"))


def plane():
    return plain((polygon([(C, 18), (C + 10, 50), (C + 50, 72), (C + 50, 80), (C + 10, 70), (C + 8, 96),
                           (C + 22, 108), (C - 22, 108), (C - 8, 96), (C - 10, 70), (C - 50, 80), (C - 50, 72),
                           (C - 10, 50)]), WHITE))


def no_ads():
    return plain((box(C, C, 40, 26, 6), WHITE), (polygon([(40, 76), (50, 50), (60, 76)]), "#3A7BD5"),
                 (box(C + 18, C, 10, 12, 4), "#3A7BD5"), (ring(C, C, 50, 9), "#FF3B30"),
                 (line(C - 34, C - 34, C + 34, C + 34, 9), "#FF3B30"))


def plus():
    return plain((box(C, C, 34, 9, 4), WHITE), (box(C, C, 9, 34, 4), WHITE))


def chevron(up):
    a, b = (84, 44) if up else (44, 84)
    return plain((line(28, a, C, b, 16), WHITE), (line(C, b, 100, a, 16), WHITE))


def arrow_right():
    return plain((polygon([(30, 40), (80, 40), (80, 20), (114, C), (80, 108), (80, 88), (30, 88)]), WHITE))


def level_cell(fill, edge):
    icon = Icon()
    icon.fill(box(C, C + 3, 58, 58, 22), "#00000050")
    icon.fill(box(C, C, 58, 58, 22), edge)
    icon.fill(box(C, C, 50, 50, 18), fill)
    return icon


def skull():
    return plain((circle(C, 54, 38), WHITE), (box(C, 88, 22, 16, 6), WHITE), (circle(C - 15, 54, 10), DARK),
                 (circle(C + 15, 54, 10), DARK), (polygon([(C, 66), (C - 6, 78), (C + 6, 78)]), DARK),
                 (box(C - 9, 96, 3, 8), DARK), (box(C + 9, 96, 3, 8), DARK))


def tab(face, edge):
    icon = Icon()
    icon.fill(box(C, C, 62, 56, 20), edge)
    icon.fill(box(C, C, 56, 50, 16), face)
    return icon


def cannon():
    return plain((circle(C, 78, 30), "#9AA7C7"), (line(C, 78, C + 30, 30, 22), "#9AA7C7"),
                 (box(C, 104, 40, 8, 4), "#5D6B8F"), (circle(C, 78, 12), DARK))


def bolt():
    return plain((polygon([(74, 14), (34, 72), (60, 72), (50, 114), (94, 52), (68, 52)]), GOLD))


def potion():
    return plain((box(C, 30, 12, 12, 3), "#D9D9D9"), (circle(C, 78, 34), "#9B59D0"), (box(C, 46, 10, 14), "#9B59D0"),
                 (circle(C - 12, 68, 8), "#FFFFFF90"))


def finger():
    return plain((box(C - 8, 40, 12, 30, 12), "#FFE0BD"), (box(C + 6, 86, 32, 28, 14), "#FFE0BD"),
                 (box(C - 8, 22, 8, 8, 4), "#FFFFFF"))


SEGMENTS = {  # a seven-segment digit: which bars are lit (top, upper left, upper right, middle, ...)
    0: "abcefg", 1: "cf", 2: "acdeg", 3: "acdfg", 4: "bcdf",
}


def digit(value):
    """A big countdown digit drawn from bars, gold with a dark outline."""
    w, h, t = 34, 40, 12
    bars = {"a": line(C - w, C - 2 * h + 4, C + w, C - 2 * h + 4, t), "b": line(C - w, C - 2 * h + 4, C - w, C, t),
            "c": line(C + w, C - 2 * h + 4, C + w, C, t), "d": line(C - w, C, C + w, C, t),
            "e": line(C - w, C, C - w, C + 2 * h - 4, t), "f": line(C + w, C, C + w, C + 2 * h - 4, t),
            "g": line(C - w, C + 2 * h - 4, C + w, C + 2 * h - 4, t)}
    icon = Icon()
    for key in SEGMENTS[value]:
        icon.fill(lambda x, y, s=bars[key]: s(x, y) - 5, DARK)
    for key in SEGMENTS[value]:
        icon.fill(bars[key], GOLD)
    return icon


def hourglass():
    return badge("#2FA8FF", (box(C, 30, 34, 6, 3), WHITE), (box(C, 98, 34, 6, 3), WHITE),
                 (polygon([(C - 26, 36), (C + 26, 36), (C + 4, C), (C + 26, 92), (C - 26, 92), (C - 4, C)]), WHITE),
                 (polygon([(C - 16, 86), (C + 16, 86), (C, 72)]), GOLD))


def missile(color, scale=1.0):
    s = scale
    body = polygon([(C - 40 * s, C + 10 * s), (C + 24 * s, C - 54 * s), (C + 40 * s, C - 40 * s),
                    (C - 24 * s, C + 24 * s)])
    fins = polygon([(C - 44 * s, C + 4 * s), (C - 30 * s, C + 44 * s), (C - 20 * s, C + 30 * s),
                    (C - 30 * s, C + 18 * s)])
    return badge(color, (body, WHITE), (fins, GOLD), (circle(C + 30 * s, C - 44 * s, 6 * s), "#FF6B6B"))


def red_dot():
    icon = Icon()
    icon.fill(circle(C, C + 3, C - 8), "#00000060")
    icon.fill(circle(C, C, C - 8), "#FFFFFF")
    icon.fill(circle(C, C, C - 20), "#FF3B30")
    return icon


ICONS = {
    "Textures/MainPage/redDot": red_dot,
    "Textures/MainPage/setting": gear,
    "Textures/MainPage/task": task_list,
    "Textures/MainPage/ranking": trophy,
    "Textures/MainPage/activity": flag,
    "Textures/MainPage/shop": bag,
    "Textures/MainPage/skin": brush,
    "Textures/MainPage/build": plane,
    "Textures/MainPage/removeAds": no_ads,
    "Textures/MainPage/add": plus,
    "Textures/MainPage/unfold": lambda: chevron(up=True),
    "Textures/MainPage/fold": lambda: chevron(up=False),
    "Textures/MainPage/arrow": arrow_right,
    "Textures/MainPage/lvPass": lambda: level_cell("#3CB371", "#1E7A4A"),
    "Textures/MainPage/lvNotPass": lambda: level_cell("#46507A", "#2A3152"),
    "Textures/MainPage/lvCurrent": lambda: level_cell("#FFC928", "#E59A00"),
    "Textures/MainPage/boss": skull,
    "Textures/MainPage/tabOn": lambda: tab("#3A7BD5", "#FFC928"),
    "Textures/MainPage/tabOff": lambda: tab("#26355E", "#1A2340"),
    "Textures/MainPage/tabBattery": cannon,
    "Textures/MainPage/tabPower": bolt,
    "Textures/MainPage/tabProp": potion,
    "Textures/MainPage/tabShop": bag,
    "Textures/MainPage/finger": finger,
    "Textures/propIcon/icon_Hourglass": hourglass,
    "Textures/propIcon/icon_missile": lambda: missile("#E8563C"),
    "Textures/propIcon/icon_smallMissile": lambda: missile("#F0A030", 0.7),
}
ICONS.update({f"Textures/MainPage/countDown{n}": (lambda n=n: digit(n)) for n in SEGMENTS})
