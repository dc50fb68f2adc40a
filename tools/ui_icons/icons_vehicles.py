"""The air vehicles' pictures (Textures/buildIcon/), the list's browse arrows and the lock cover."""
from .draw import SIZE, Icon, box, circle, line, polygon

C = SIZE / 2
HULLS = ["#5DADE2", "#58D68D", "#F5B041", "#EC7063", "#AF7AC5"]


def vehicle(k):
    """An airship: a hull, a gondola and fins, one colour per vehicle, bigger balloons further up."""
    hull = HULLS[(k - 1) % len(HULLS)]
    icon = Icon()
    half_w = 40 + 4 * k
    icon.fill(box(C, C - 12, half_w, 26 + k, 26 + k), hull)
    icon.fill(box(C, C - 22, half_w - 10, 6, 6), "#FFFFFF60")
    icon.fill(polygon([(C - half_w - 4, C - 40), (C - half_w + 14, C - 12), (C - half_w - 4, C + 16)]), hull)
    icon.fill(line(C - 16, C + 14 + k, C - 10, C + 34, 4), "#5D6D7E")
    icon.fill(line(C + 16, C + 14 + k, C + 10, C + 34, 4), "#5D6D7E")
    icon.fill(box(C, C + 40, 22, 10, 5), "#34495E")
    for i in range(k):
        icon.fill(circle(C - 24 + 12 * i, C + 40, 3), "#F7DC6F")
    return icon


def lock_cover():
    """The shackle is a ring open at the bottom, drawn as a thick arc."""
    icon = Icon()
    icon.fill(lambda x, y: max(abs(((x - C) ** 2 + (y - C + 12) ** 2) ** 0.5 - 26) - 8, y - (C - 6)), "#BDC3C7")
    icon.fill(box(C, C + 22, 42, 32, 8), "#F4D03F")
    icon.fill(circle(C, C + 16, 8), "#7D6608")
    icon.fill(box(C, C + 30, 3, 10), "#7D6608")
    return icon


def arrow(pointing_right):
    icon = Icon()
    tip, back = (C + 30, C - 22) if pointing_right else (C - 30, C + 22)
    icon.fill(polygon([(back, C - 40), (tip, C), (back, C + 40)]), "#FFFFFF")
    return icon


ICONS = {f"Textures/buildIcon/airVehicleIcon_{k}": (lambda k=k: vehicle(k)) for k in range(1, 6)}
ICONS.update({
    "Textures/buildIcon/lock": lock_cover,
    "Textures/buildIcon/arrowLeft": lambda: arrow(False),
    "Textures/buildIcon/arrowRight": lambda: arrow(True),
})
