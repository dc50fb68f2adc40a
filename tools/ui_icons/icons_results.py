"""The result and activity windows' pictures: the level-end light, the reward dial and its needle, the
video sign, the finishing places' medals and the activities' art and reward boxes."""
import math

from .draw import SIZE, Icon, badge, box, circle, polygon, ring, star

C = SIZE / 2

# Sector colours of the dial, outer sectors to the middle one (it is symmetric).
DIAL_COLOURS = ["#5B8DEF", "#3CB371", "#F5A623", "#E8453C", "#F5A623", "#3CB371", "#5B8DEF"]
# Sector edges in degrees, signed, from the left edge to the right one (the wheel's sector table).
DIAL_EDGES = [-27, -20.5, -12.8, -4.5, 4.5, 12.8, 20.5, 27]


def light():
    """Soft rays that turn behind the level-end panel."""
    icon = Icon()
    for k in range(12):
        a = math.radians(k * 30)
        b = math.radians(k * 30 + 12)
        icon.fill(polygon([(C, C), (C + 90 * math.cos(a), C + 90 * math.sin(a)),
                           (C + 90 * math.cos(b), C + 90 * math.sin(b))]), "#FFE08A50")
    icon.fill(circle(C, C, 30), "#FFF3B060")
    return icon


def dial():
    """A fan of the seven sectors as the wheel's angles bound them, its hub at the bottom centre."""
    width = height = 256
    icon = Icon(width, height)
    hub_x, hub_y, radius = width / 2, height - 4, height - 8
    for k, colour in enumerate(DIAL_COLOURS):
        a0, a1 = math.radians(DIAL_EDGES[k]), math.radians(DIAL_EDGES[k + 1])
        points = [(hub_x, hub_y)]
        for step in range(9):
            a = a0 + (a1 - a0) * step / 8
            points.append((hub_x + radius * math.sin(a), hub_y - radius * math.cos(a)))
        icon.fill(polygon(points), colour)
    icon.fill(circle(hub_x, hub_y, 18), "#FFFFFF")
    return icon


def needle():
    icon = Icon()
    icon.fill(polygon([(C - 8, 118), (C + 8, 118), (C, 8)]), "#FFFFFF")
    icon.fill(circle(C, 116, 10), "#FFC928")
    return icon


def video():
    return badge("#E8453C", (box(C - 8, C, 30, 22, 6), "#FFFFFF"),
                 (polygon([(C + 26, C), (C + 46, C - 18), (C + 46, C + 18)]), "#FFFFFF"))


def trophy():
    icon = Icon()
    icon.fill(ring(C - 34, C - 20, 16, 8), "#E59A00")
    icon.fill(ring(C + 34, C - 20, 16, 8), "#E59A00")
    icon.fill(box(C, C - 16, 34, 34, 14), "#FFC928")
    icon.fill(box(C, C + 30, 8, 16), "#E59A00")
    icon.fill(box(C, C + 50, 30, 8, 4), "#A86A00")
    icon.fill(star(C, C - 18, 18, 8), "#FFF3B0")
    return icon


def medal(colour, dark):
    icon = Icon()
    icon.fill(polygon([(C - 30, 4), (C - 8, 4), (C + 10, 60), (C - 12, 60)]), "#3A7BD5")
    icon.fill(polygon([(C + 30, 4), (C + 8, 4), (C - 10, 60), (C + 12, 60)]), "#E8453C")
    icon.fill(circle(C, C + 20, 40), dark)
    icon.fill(circle(C, C + 20, 33), colour)
    icon.fill(star(C, C + 20, 22, 10), "#FFFFFFA0")
    return icon


def activity_bg(top, bottom):
    """A row's backdrop: two bands and a few sparks."""
    icon = Icon()
    icon.fill(box(C, C, C - 2, C - 2, 18), bottom)
    icon.fill(box(C, C - 30, C - 2, 32, 18), top)
    for x, y in ((26, 30), (96, 22), (70, 96)):
        icon.fill(star(x, y, 8, 3, 4), "#FFFFFF60")
    return icon


def activity_box(lid, body):
    icon = Icon()
    icon.fill(box(C, C + 16, 48, 34, 6), body)
    icon.fill(box(C, C - 24, 50, 16, 8), lid)
    icon.fill(box(C, C + 4, 8, 50, 2), "#FFC928")
    icon.fill(box(C, C - 6, 10, 12, 3), "#FFF3B0")
    return icon


def boss(colour):
    icon = Icon()
    icon.fill(circle(C, C + 6, 50), colour)
    icon.fill(polygon([(C - 46, C - 20), (C - 30, 10), (C - 14, C - 34)]), colour)
    icon.fill(polygon([(C + 46, C - 20), (C + 30, 10), (C + 14, C - 34)]), colour)
    icon.fill(circle(C - 18, C, 10), "#FFFFFF")
    icon.fill(circle(C + 18, C, 10), "#FFFFFF")
    icon.fill(circle(C - 16, C + 2, 5), "#202020")
    icon.fill(circle(C + 16, C + 2, 5), "#202020")
    icon.fill(box(C, C + 30, 20, 5, 3), "#202020")
    return icon


ICONS = {
    "Textures/Results/light": light,
    "Textures/Results/dial": dial,
    "Textures/Results/needle": needle,
    "Textures/Results/video": video,
    "Textures/Results/trophy": trophy,
    "Textures/ActivityItemBg/activity_bg_1": lambda: activity_bg("#5B3FB0", "#2E2570"),
    "Textures/ActivityItemBg/activity_bg_2": lambda: activity_bg("#C0306A", "#6A1A48"),
    "Textures/ActivityItemBg/activity_box_1": lambda: activity_box("#D98C3A", "#B5651D"),
    "Textures/ActivityItemBg/activity_box_2": lambda: activity_box("#9B59D0", "#5B3FB0"),
    "Textures/ActivityItemBg/activity_boss_1": lambda: boss("#7A3FD0"),
    "Textures/ActivityItemBg/activity_boss_2": lambda: boss("#D03F6A"),
}
