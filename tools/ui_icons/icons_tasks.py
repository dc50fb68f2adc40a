"""The task rewards' icons (Textures/TaskReward/<RewardType name>), the claimed tick, and the small
popups' pictures."""
from .draw import SIZE, Icon, badge, box, circle, line, polygon, ring, star
from .icons_coins import coin, diamond, piece

C = SIZE / 2


def hourglass(background):
    return badge(background, (polygon([(40, 30), (88, 30), (C, C)]), "#FFFFFF"),
                 (polygon([(40, 98), (88, 98), (C, C)]), "#FFE08A"))


def lightning(background):
    return badge(background, (polygon([(70, 24), (44, 70), (62, 70), (54, 104), (86, 56), (66, 56)]), "#FFFFFF"))


def coin_up(background):
    return badge(background, (circle(C, C + 8, 26), "#FFC928"), (polygon([(C, 22), (C - 18, 44), (C + 18, 44)]),
                                                                  "#FFFFFF"))


def bomb():
    icon = Icon()
    icon.fill(circle(C - 6, C + 8, 40), "#2B2F3A")
    icon.fill(circle(C - 18, C - 6, 10), "#6A7080")
    icon.fill(box(C + 26, C - 30, 10, 8, 3), "#8A6A3A")
    icon.fill(star(C + 36, C - 44, 14, 6), "#FFB020")
    return icon


def tick():
    return badge("#3CB371", (line(34, 66, 56, 88, 10), "#FFFFFF"), (line(56, 88, 96, 42, 10), "#FFFFFF"))


def close():
    return badge("#D04848", (line(40, 40, 88, 88, 10), "#FFFFFF"), (line(88, 40, 40, 88, 10), "#FFFFFF"))


def no_network():
    return badge("#47506B", (ring(C, C + 20, 44, 8), "#FFFFFF"), (ring(C, C + 20, 24, 8), "#FFFFFF"),
                 (circle(C, C + 20, 8), "#FFFFFF"), (line(30, 30, 98, 98, 9), "#FF5050"))


ICONS = {
    "Textures/TaskReward/money": coin,
    "Textures/TaskReward/diamond": diamond,
    "Textures/TaskReward/batteryUpSpeed": lambda: lightning("#3A7BD5"),
    "Textures/TaskReward/skillUpTime": lambda: hourglass("#8E44AD"),
    "Textures/TaskReward/incomeUp": lambda: coin_up("#2E8B57"),
    "Textures/TaskReward/boom": bomb,
    "Textures/TaskReward/suiPian_skin": lambda: piece("#E0508A"),
    "Textures/TaskReward/tick": tick,
    "Textures/popups/close": close,
    "Textures/popups/noNetwork": no_network,
}
