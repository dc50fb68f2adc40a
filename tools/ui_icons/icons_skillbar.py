"""The skills' icons (Textures/skillIcon/): one badge per skill, a padlock for locked buttons and the two
button faces."""
import math

from .draw import SIZE, Icon, badge, box, circle, line, polygon, ring, star

C = SIZE / 2


def split():
    shots = [(circle(C + 30 * math.cos(a), C + 30 * math.sin(a), 11), "#FFF3B0")
             for a in (-math.pi / 2, math.pi / 6, 5 * math.pi / 6)]
    return badge("#E0642C", (circle(C, C, 14), "#FFFFFF"), *shots)


def cluster():
    dots = [(circle(C + dx, C + dy, 12), "#FFE0F0") for dx, dy in ((-18, -14), (18, -14), (0, 18), (0, -2))]
    return badge("#C2337A", *dots)


def through():
    return badge("#2D8C5A", (line(30, C, 98, C, 12), "#FFFFFF"),
                 (polygon([(86, C - 20), (110, C), (86, C + 20)]), "#FFFFFF"), (ring(C - 6, C, 22, 6), "#C8F5D8"))


def laser_star():
    return badge("#5B3FC4", (star(C, C, 40, 16), "#FFF07A"), (circle(C, C, 8), "#FFFFFF"))


def big_laser():
    return badge("#1C5FB8", (box(C, C, 44, 10, 5), "#9BE3FF"), (box(C, C, 44, 4, 2), "#FFFFFF"),
                 (circle(28, C, 16), "#FFFFFF"))


def saucer():
    return badge("#0E7C86", (circle(C, C - 8, 18), "#B8F4FF"), (box(C, C + 6, 42, 11, 11), "#E8FFFF"),
                 (circle(C - 22, C + 6, 4), "#0E7C86"), (circle(C, C + 6, 4), "#0E7C86"),
                 (circle(C + 22, C + 6, 4), "#0E7C86"))


def padlock():
    icon = Icon()
    icon.fill(ring(C, C - 14, 24, 10), "#4A4F5C")
    icon.fill(box(C, C + 20, 36, 28, 8), "#4A4F5C")
    icon.fill(circle(C, C + 16, 8), "#D9DCE3")
    icon.fill(box(C, C + 28, 3, 10), "#D9DCE3")
    return icon


def max_crown():
    return badge("#E5A000", (polygon([(30, 88), (34, 42), (50, 64), (C, 34), (78, 64), (94, 42), (98, 88)]),
                             "#FFF3B0"), (box(C, 94, 34, 6, 3), "#FFF3B0"))


def face(color, rim):
    icon = Icon()
    icon.fill(box(C, C, C - 2, C - 2, 22), rim)
    icon.fill(box(C, C, C - 8, C - 8, 18), color)
    return icon


ICONS = {
    "Textures/skillIcon/skill_split": split,
    "Textures/skillIcon/skill_cluster": cluster,
    "Textures/skillIcon/skill_through": through,
    "Textures/skillIcon/skill_laserStar": laser_star,
    "Textures/skillIcon/skill_bigLaser": big_laser,
    "Textures/skillIcon/skill_ufo": saucer,
    "Textures/skillIcon/lock": padlock,
    "Textures/skillIcon/max": max_crown,
    "Textures/skillIcon/slot_unlock": lambda: face("#3A7BD5", "#9CC2FF"),
    "Textures/skillIcon/slot_lock": lambda: face("#C8CCD4", "#8A90A0"),
    "Textures/skillIcon/cd_gauge": lambda: face("#7FE0FF80", "#7FE0FF80"),
}
