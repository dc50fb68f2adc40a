"""The main page rows' pictures: the cannons (Textures/Decks/), the power lines (Textures/Power/), the props
(Textures/propIcon/), the store products (Textures/shopIcon/) and the rows' looks (Textures/rowLooks/)."""
from .draw import SIZE, Icon, badge, box, circle, line, polygon, ring, star

C = SIZE / 2


def cannon(barrel_color, muzzle, extra=()):
    """A cannon seen from the front: a round base, a barrel, the kind's muzzle mark."""
    icon = badge("#2B3A67")
    icon.fill(box(C, C - 12, 14, 34, 6), barrel_color)
    icon.fill(circle(C, C + 24, 28), "#5D6D9E")
    icon.fill(circle(C, C + 24, 18), barrel_color)
    for shape, color in (muzzle,) + tuple(extra):
        icon.fill(shape, color)
    return icon


DECKS = {
    "general": lambda: cannon("#FFC928", (circle(C, C - 44, 8), "#FFF3B0")),
    "shot": lambda: cannon("#FF8A3D", (circle(C - 10, C - 44, 6), "#FFE0C0"), [(circle(C + 10, C - 44, 6), "#FFE0C0")]),
    "laser": lambda: cannon("#FF4060", (line(C, C - 60, C, C - 30, 6), "#FFC0C8")),
    "ice": lambda: cannon("#7FD8FF", (star(C, C - 44, 12, 5, 6), "#FFFFFF")),
    "energy": lambda: cannon("#A060FF", (ring(C, C - 44, 9, 4), "#E0C8FF")),
    "flame": lambda: cannon("#FF5A1F", (polygon([(C - 9, C - 34), (C, C - 58), (C + 9, C - 34)]), "#FFD040")),
    "rocket": lambda: cannon("#C0C8D8", (polygon([(C - 8, C - 36), (C, C - 56), (C + 8, C - 36)]), "#FF4040")),
    "light": lambda: cannon("#FFF060", (polygon([(C - 4, C - 60), (C + 8, C - 46), (C, C - 44), (C + 4, C - 30),
                                                 (C - 8, C - 46), (C, C - 48)]), "#FFFFFF")),
    "turn": lambda: cannon("#40D0A0", (ring(C, C - 44, 10, 3), "#C0FFE8"), [(circle(C + 8, C - 50, 4), "#C0FFE8")]),
}

POWERS = {
    "power": lambda: badge("#D84A3A", (star(C, C, 40, 18), "#FFE08A")),
    "interval": lambda: badge("#3A8AD8", (ring(C, C, 34, 8), "#E0F0FF"), (line(C, C, C, C - 24, 7), "#E0F0FF"),
                              (line(C, C, C + 18, C, 7), "#E0F0FF")),
    "gravity": lambda: badge("#7A4AD8", (polygon([(C - 26, C - 6), (C + 26, C - 6), (C, C + 30)]), "#F0E0FF"),
                             (box(C, C - 24, 8, 18), "#F0E0FF")),
    "accuracy": lambda: badge("#2FA86A", (ring(C, C, 34, 6), "#E8FFF0"), (ring(C, C, 18, 6), "#E8FFF0"),
                              (circle(C, C, 6), "#E8FFF0")),
}

PROPS = {
    "prop_batteryUpSpeed": lambda: badge("#FF8A3D", (polygon([(C - 28, C - 30), (C + 4, C), (C - 28, C + 30)]), "#FFFFFF"),
                                         (polygon([(C - 2, C - 30), (C + 30, C), (C - 2, C + 30)]), "#FFFFFF")),
    "prop_skillUpTime": lambda: badge("#3A8AD8", (ring(C, C, 32, 7), "#FFFFFF"),
                                      (polygon([(C - 10, C - 20), (C + 18, C), (C - 10, C + 20)]), "#FFFFFF")),
    "prop_incomeUp": lambda: badge("#E5A000", (circle(C, C, 32), "#FFC928"), (star(C, C, 22, 9), "#FFF3B0")),
    "prop_autoBomb": lambda: badge("#5A5A7A", (circle(C, C + 8, 28), "#20202A"), (line(C + 14, C - 14, C + 28, C - 34, 6), "#FFB040")),
    "prop_boom": lambda: badge("#D84A3A", (circle(C, C + 8, 30), "#20202A"), (star(C + 22, C - 30, 14, 6), "#FFD040")),
}


def product(background, shapes):
    icon = Icon()
    icon.fill(box(C, C + 2, 58, 58, 18), "#00000050")
    icon.fill(box(C, C, 58, 58, 18), background)
    for shape, color in shapes:
        icon.fill(shape, color)
    return icon


def gem(cx, cy, s):
    return [(polygon([(cx - s, cy - s / 3), (cx - s / 2, cy - s), (cx + s / 2, cy - s), (cx + s, cy - s / 3), (cx, cy + s)]), "#2FA8FF"),
            (polygon([(cx - s / 2, cy - s), (cx + s / 2, cy - s), (cx, cy - s / 3)]), "#9BE3FF")]


def no_ads(color):
    return [(box(C, C, 30, 20, 4), "#FFFFFF"), (ring(C, C, 40, 8), color), (line(C - 28, C + 28, C + 28, C - 28, 8), color)]


SHOP = {
    "product_1": lambda: product("#6A4AD8", no_ads("#FF4060")),
    "product_2": lambda: product("#4A6AD8", no_ads("#FF9A40")),
    "product_3": lambda: product("#2B3A67", [(box(C, C - 8, 12, 30, 5), "#FFC928"), (circle(C, C + 22, 22), "#5D6D9E")]),
    "product_4": lambda: product("#8A2BE2", [(box(C, C - 8, 12, 30, 5), "#FFC928"), (circle(C, C + 22, 22), "#5D6D9E"),
                                             (star(C + 32, C - 32, 16, 7), "#FFF060")]),
    "product_5": lambda: product("#1B4F8A", gem(C, C, 26)),
    "product_6": lambda: product("#1B4F8A", gem(C - 16, C + 6, 20) + gem(C + 16, C - 6, 20)),
    "product_7": lambda: product("#1B4F8A", gem(C - 22, C + 12, 18) + gem(C + 22, C + 12, 18) + gem(C, C - 14, 18)),
    "product_8": lambda: product("#3A1B8A", gem(C - 24, C + 14, 16) + gem(C + 24, C + 14, 16) + gem(C - 12, C - 14, 16) +
                                 gem(C + 12, C - 14, 16)),
    "product_9": lambda: product("#2B3A67", [(box(C, C - 8, 12, 30, 5), "#FFF060"), (circle(C, C + 22, 22), "#5D6D9E")]),
    "product_10": lambda: product("#2B3A67", [(box(C, C - 8, 12, 30, 5), "#40D0A0"), (circle(C, C + 22, 22), "#5D6D9E")]),
    "product_11": lambda: product("#20304A", [(circle(C, C + 6, 34), "#9AA8C0"), (box(C, C - 10, 20, 14, 10), "#7FD8FF")]),
}


def panel(face, edge):
    """A row's or a price's background: a rounded box with a darker edge."""
    icon = Icon()
    icon.fill(box(C, C, 62, 62, 20), edge)
    icon.fill(box(C, C, 56, 56, 16), face)
    return icon


def padlock(body, shackle):
    icon = Icon()
    icon.fill(ring(C, C - 16, 24, 10), shackle)
    icon.fill(box(C, C + 20, 36, 30, 8), body)
    icon.fill(circle(C, C + 16, 7), "#00000080")
    return icon


def arrow():
    icon = Icon()
    icon.fill(polygon([(C, 12), (C + 40, C), (C + 16, C), (C + 16, 116), (C - 16, 116), (C - 16, C), (C - 40, C)]),
              "#3CE07A")
    return icon


LOOKS = {
    "canUp": lambda: panel("#2F5FB0", "#7FB8FF"),
    "notUp": lambda: panel("#2A3148", "#4A5470"),
    "canUnlock": lambda: panel("#2FA86A", "#8AF0B8"),
    "notUnlock": lambda: panel("#4A5470", "#6A7490"),
    "canCost": lambda: panel("#1B3A70", "#4A8AE0"),
    "notCost": lambda: panel("#20263A", "#3A4258"),
    "lockOpen": lambda: padlock("#FFC928", "#FFE08A"),
    "lockShut": lambda: padlock("#8A94B0", "#B0B8D0"),
    "arrow": arrow,
    "max": lambda: badge("#E5A000", (star(C, C, 40, 18), "#FFF3B0")),
    "video": lambda: badge("#D84A3A", (polygon([(C - 14, C - 24), (C + 24, C), (C - 14, C + 24)]), "#FFFFFF")),
    "clock": lambda: badge("#3A8AD8", (ring(C, C, 30, 7), "#FFFFFF"), (line(C, C, C, C - 20, 6), "#FFFFFF"),
                           (line(C, C, C + 14, C + 8, 6), "#FFFFFF")),
    "info": lambda: badge("#3A7BD5", (circle(C, C - 26, 8), "#FFFFFF"), (box(C, C + 14, 7, 24, 3), "#FFFFFF")),
}

ICONS = {}
ICONS.update({f"Textures/Decks/deck_{kind}": make for kind, make in DECKS.items()})
ICONS.update({f"Textures/Power/{name}": make for name, make in POWERS.items()})
ICONS.update({f"Textures/propIcon/{name}": make for name, make in PROPS.items()})
ICONS.update({f"Textures/shopIcon/{name}": make for name, make in SHOP.items()})
ICONS.update({f"Textures/rowLooks/{name}": make for name, make in LOOKS.items()})
# The panels stretch to rows and buttons of any size: their rounded corners stay as drawn.
BORDERS = {f"Textures/rowLooks/{name}": 24
           for name in ("canUp", "notUp", "canUnlock", "notUnlock", "canCost", "notCost")}
