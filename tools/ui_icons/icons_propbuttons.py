"""The main page's floating prop buttons (Textures/propbuttons/): the four props, the video tag, the
loading sign, the stay ring and the guide's finger."""
from .draw import SIZE, Icon, badge, box, circle, line, polygon, ring, star

C = SIZE / 2


def bomb_shapes(cx, cy, r):
    """A round bomb with its fuse and spark."""
    return [
        (circle(cx, cy, r), "#1E1E28"),
        (circle(cx - r * 0.35, cy - r * 0.35, r * 0.22), "#FFFFFF55"),
        (box(cx + r * 0.55, cy - r * 0.8, r * 0.22, r * 0.18, 3), "#5A5A66"),
        (line(cx + r * 0.6, cy - r * 0.95, cx + r * 0.95, cy - r * 1.3, 5), "#C8A060"),
        (star(cx + r * 1.0, cy - r * 1.38, 11, 5), "#FFD23C"),
    ]


def bomb():
    return badge("#E0483C", *bomb_shapes(C - 4, C + 10, 30))


def auto_bomb():
    speed = [(line(18, y, 40, y, 6), "#FFFFFFCC") for y in (56, 72, 88)]
    return badge("#F08C28", *speed, *bomb_shapes(C + 8, C + 10, 26))


def skill_up():
    bolt = polygon([(72, 18), (38, 70), (60, 70), (50, 110), (90, 54), (67, 54), (80, 18)])
    return badge("#8C5AE0", (bolt, "#FFE45C"))


def income_up():
    return badge("#2EA860", (circle(C - 8, C + 10, 30), "#FFC928"), (ring(C - 8, C + 10, 22, 5), "#E59A00"),
                 (polygon([(96, 30), (76, 54), (88, 54), (88, 78), (104, 78), (104, 54), (116, 54)]), "#FFFFFF"))


def video_tag():
    icon = Icon()
    icon.fill(box(C, C + 2, 58, 42, 14), "#00000060")
    icon.fill(box(C, C, 58, 42, 14), "#FF3B5C")
    icon.fill(polygon([(50, 36), (50, 92), (94, 64)]), "#FFFFFF")
    return icon


def hourglass():
    icon = Icon()
    icon.fill(circle(C, C, C - 4), "#202840E0")
    icon.fill(box(C, 26, 34, 6, 3), "#E8E8F0")
    icon.fill(box(C, 102, 34, 6, 3), "#E8E8F0")
    icon.fill(polygon([(38, 32), (90, 32), (C, C)]), "#FFC928")
    icon.fill(polygon([(C, C), (90, 96), (38, 96)]), "#FFC928")
    icon.fill(polygon([(52, 88), (76, 88), (C, 74)]), "#A86A00")
    return icon


def stay_ring():
    icon = Icon()
    icon.fill(ring(C, C, C - 7, 10), "#FFFFFFE6")
    return icon


def finger():
    icon = Icon()
    icon.fill(circle(C, 92, 24), "#FFE0C0")
    icon.fill(box(C - 4, 50, 10, 34, 9), "#FFE0C0")
    icon.fill(polygon([(C - 30, 10), (C + 22, 10), (C - 4, 34)]), "#FFFFFF")
    return icon


ICONS = {
    "Textures/propbuttons/bomb": bomb,
    "Textures/propbuttons/autoBomb": auto_bomb,
    "Textures/propbuttons/skillUp": skill_up,
    "Textures/propbuttons/incomeUp": income_up,
    "Textures/propbuttons/video": video_tag,
    "Textures/propbuttons/hourglass": hourglass,
    "Textures/propbuttons/ring": stay_ring,
    "Textures/propbuttons/finger": finger,
}
