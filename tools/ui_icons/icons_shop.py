"""The shop's goods (Textures/shopIcon/<icon> as the goods table names them), the skins it sells and the
small shop buttons' pictograms."""
from .draw import SIZE, Icon, badge, box, circle, line, polygon, ring, star

C = SIZE / 2


def gem(icon, cx, cy, s):
    """A cut diamond of half-width s."""
    icon.fill(polygon([(cx - s, cy - s * 0.3), (cx - s * 0.5, cy - s), (cx + s * 0.5, cy - s), (cx + s, cy - s * 0.3),
                       (cx, cy + s)]), "#2FA8FF")
    icon.fill(polygon([(cx - s, cy - s * 0.3), (cx + s, cy - s * 0.3), (cx, cy + s)]), "#1B74D8")
    icon.fill(polygon([(cx - s * 0.5, cy - s), (cx + s * 0.5, cy - s), (cx, cy - s * 0.3)]), "#9BE3FF")


def gold(icon, cx, cy, r):
    icon.fill(circle(cx, cy + 2, r), "#A86A00")
    icon.fill(circle(cx, cy, r), "#FFC928")
    icon.fill(ring(cx, cy, r * 0.7, 3), "#E59A00")


def diamonds(count):
    """A heap that grows with the pack."""
    spots = [(C, C + 6, 34), (C - 26, C + 20, 24), (C + 26, C + 20, 24), (C - 30, C - 18, 18), (C + 30, C - 18, 18)]

    def make():
        icon = Icon()
        for cx, cy, s in reversed(spots[:count]):
            gem(icon, cx, cy, s)
        return icon
    return make


def coins(count):
    spots = [(C, C + 4, 30), (C - 28, C + 22, 22), (C + 28, C + 22, 22), (C, C - 30, 20), (C - 32, C - 14, 16)]

    def make():
        icon = Icon()
        for cx, cy, r in reversed(spots[:count]):
            gold(icon, cx, cy, r)
        return icon
    return make


def free(kind):
    """A free reward: the currency on a green badge with a play mark."""
    def make():
        icon = badge("#2E9E5B")
        (gem if kind == "diamond" else gold)(icon, C - 8, C + 4, 30)
        icon.fill(polygon([(C + 22, C + 18), (C + 22, C + 50), (C + 50, C + 34)]), "#FFFFFF")
        return icon
    return make


def no_ads(color):
    def make():
        icon = badge(color, (box(C, C, 34, 22, 6), "#FFFFFF"))
        icon.fill(polygon([(C - 10, C - 12), (C - 10, C + 12), (C + 12, C)]), color)
        icon.fill(ring(C, C, 46, 8), "#E53935")
        icon.fill(line(C - 32, C + 32, C + 32, C - 32, 8), "#E53935")
        return icon
    return make


def cannon(color, crowned=False):
    def make():
        icon = Icon()
        icon.fill(box(C, C + 26, 40, 16, 6), "#5A4632")
        icon.fill(line(C - 10, C + 16, C + 32, C - 28, 26), color)
        icon.fill(circle(C - 10, C + 16, 24), color)
        icon.fill(circle(C - 10, C + 16, 9), "#FFFFFF80")
        if crowned:
            icon.fill(star(C + 30, C - 36, 22, 9), "#FFC928")
        return icon
    return make


def bomb(count):
    def make():
        icon = Icon()
        for i in range(count):
            cx = C + (i - (count - 1) / 2) * 26
            icon.fill(circle(cx, C + 10, 32 - 4 * (count - 1)), "#2B2B38")
            icon.fill(circle(cx - 9, C, 8), "#FFFFFF50")
        icon.fill(line(C + 16, C - 16, C + 30, C - 36, 6), "#C08040")
        icon.fill(star(C + 32, C - 40, 12, 5), "#FF8C1A")
        return icon
    return make


def skill():
    icon = badge("#7E57C2")
    icon.fill(circle(C, C + 6, 26), "#B39DDB")
    icon.fill(box(C, C + 6, 48, 8, 4), "#D1C4E9")
    icon.fill(circle(C, C - 6, 14), "#FFFFFF")
    return icon


def skin(color):
    def make():
        icon = badge(color)
        icon.fill(polygon([(C - 30, C - 30), (C - 8, C - 38), (C + 8, C - 38), (C + 30, C - 30), (C + 40, C - 4),
                           (C + 22, C), (C + 22, C + 38), (C - 22, C + 38), (C - 22, C), (C - 40, C - 4)]), "#FFFFFF")
        icon.fill(star(C, C + 8, 14, 6), color)
        return icon
    return make


def close():
    icon = Icon()
    icon.fill(line(C - 34, C - 34, C + 34, C + 34, 16), "#FFFFFF")
    icon.fill(line(C - 34, C + 34, C + 34, C - 34, 16), "#FFFFFF")
    return icon


def video():
    icon = Icon()
    icon.fill(box(C - 8, C, 40, 30, 8), "#FFFFFF")
    icon.fill(polygon([(C + 30, C - 10), (C + 56, C - 28), (C + 56, C + 28), (C + 30, C + 10)]), "#FFFFFF")
    icon.fill(polygon([(C - 20, C - 14), (C - 20, C + 14), (C + 4, C)]), "#3A7BD5")
    return icon


def cell_back(face, edge):
    """A cell's background by the way it is paid; it stretches to the cell."""
    def make():
        icon = Icon()
        icon.fill(box(C, C, 62, 62, 20), edge)
        icon.fill(box(C, C, 56, 56, 16), face)
        return icon
    return make


def cell_glow():
    """A highlighted cell's glow: the backgrounds' outline in white, for the screen to tint."""
    icon = Icon()
    icon.fill(box(C, C, 62, 62, 20), "#FFFFFF")
    return icon


CELL_BACKS = {
    "cellCost": cell_back("#33426B", "#5A74B8"),
    "cellFree": cell_back("#2E5A4A", "#4FB08A"),
    "cellDiamond": cell_back("#3E3A6E", "#8A7AE0"),
    "cellGlow": cell_glow,
}

ICONS = {
    "Textures/shopIcon/shop_1": no_ads("#3A7BD5"),
    "Textures/shopIcon/shop_2": no_ads("#8E6CCF"),
    "Textures/shopIcon/shop_10": coins(3),
    "Textures/shopIcon/shop_11": coins(5),
    "Textures/shopIcon/shop_12": cannon("#7FA7C9"),
    "Textures/shopIcon/shop_13": cannon("#FFB300", crowned=True),
    "Textures/shopIcon/shop_20": diamonds(1),
    "Textures/shopIcon/shop_21": diamonds(2),
    "Textures/shopIcon/shop_22": diamonds(3),
    "Textures/shopIcon/shop_23": diamonds(5),
    "Textures/shopIcon/shop_24": free("diamond"),
    "Textures/shopIcon/shop_25": free("gold"),
    "Textures/shopIcon/shop_30": skin("#E0508A"),
    "Textures/shopIcon/shop_31": skin("#26A69A"),
    "Textures/shopIcon/shop_32": coins(4),
    "Textures/shopIcon/shop_40": bomb(1),
    "Textures/shopIcon/shop_41": bomb(3),
    "Textures/shopIcon/shop_50": cannon("#FFD54F"),
    "Textures/shopIcon/shop_51": cannon("#4DD0E1"),
    "Textures/shopIcon/shop_60": skill,
    "Textures/shopIcon/close": close,
    "Textures/shopIcon/video": video,
    # The skin cells show the skin picture the goods row names.
    "Textures/SkinWindow/shop_30": skin("#E0508A"),
    "Textures/SkinWindow/shop_31": skin("#26A69A"),
}
ICONS.update({f"Textures/shopIcon/{name}": make for name, make in CELL_BACKS.items()})
BORDERS = {f"Textures/shopIcon/{name}": 24 for name in CELL_BACKS}
