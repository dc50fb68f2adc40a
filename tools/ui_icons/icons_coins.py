"""The currencies' icons (Textures/coins/)."""
from .draw import SIZE, Icon, badge, box, circle, polygon, ring, star

C = SIZE / 2


def coin():
    icon = Icon()
    icon.fill(circle(C, C + 3, C - 6), "#A86A00")
    icon.fill(circle(C, C, C - 6), "#FFC928")
    icon.fill(ring(C, C, C - 22, 6), "#E59A00")
    icon.fill(star(C, C, 26, 11), "#FFF3B0")
    return icon


def diamond():
    icon = Icon()
    top, mid, bottom = 18, 50, 112
    icon.fill(polygon([(30, mid), (46, top), (82, top), (98, mid), (C, bottom)]), "#2FA8FF")
    icon.fill(polygon([(30, mid), (98, mid), (C, bottom)]), "#1B74D8")
    icon.fill(polygon([(46, top), (82, top), (C, mid)]), "#9BE3FF")
    return icon


def piece(color):
    """A jigsaw piece: the fragments that build cannons, skins and vehicles."""
    icon = Icon()
    icon.fill(box(C, C + 6, 36, 36, 8), color)
    icon.fill(circle(C, C - 34, 14), color)
    icon.fill(circle(C + 40, C + 6, 14), color)
    icon.fill(circle(C - 22, C - 14, 8), "#FFFFFF70")
    return icon


def treasure_box():
    icon = Icon()
    icon.fill(box(C, C + 14, 46, 34, 6), "#B5651D")
    icon.fill(box(C, C - 26, 46, 16, 10), "#D98C3A")
    icon.fill(box(C, C + 14, 46, 4), "#FFC928")
    icon.fill(box(C, C - 2, 9, 12, 3), "#FFC928")
    return icon


ICONS = {
    "Textures/coins/money": coin,
    "Textures/coins/diamond": diamond,
    "Textures/coins/suiPian": lambda: piece("#9B59D0"),
    "Textures/coins/suiPian_skin": lambda: piece("#E0508A"),
    "Textures/coins/pieceIcon": lambda: piece("#3CB371"),
    "Textures/coins/box": treasure_box,
}
