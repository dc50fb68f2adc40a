#!/usr/bin/env python3
"""Writes the reference data set, assets/JsonData/*.json.

Every table is an array of row objects keyed by the record's field names, in the record's field order.
Group A is the plain files, group B the seven "BTest_" files: B is A with prices x 0.8 and rewards
x 1.25, and keeps every key (ids, kinds, types, order). Run from anywhere: python3 tools/make_dataset.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "JsonData")

BALL_KINDS = ["general", "shot", "laser", "ice", "energy", "flame", "rocket", "light", "turn"]
SKILL_TYPES = {"split": 1, "cluster": 2, "through": 3, "laserStar": 7, "bigLaser": 8, "ufo": 11}
POWER_LINES = ["power", "interval", "gravity", "accuracy"]
MONEY, DIAMOND, FRAGMENTS, IAP = 0, 1, 2, 4
MAP_COUNT = 12
BOSS_MAPS = {4: "1,8", 8: "4,5,2", 12: "3,6,7"}  # boss skill ids per boss map
MAP_SKILLS = {1: "split", 3: "cluster", 6: "through", 9: "laserStar"}


def amount(value):
    """An amount text: plain digits below a million, "m,e" above (5000000 -> "5,6")."""
    value = int(round(value))
    if value < 1000000:
        return str(value)
    exponent = 0
    while value % 10 == 0:
        value //= 10
        exponent += 1
    return f"{value},{exponent}" if exponent else str(value)


def scaled(text, factor):
    """Scales an amount text written by amount()."""
    if "," in text:
        mantissa, exponent = text.split(",")
        return amount(int(mantissa) * 10 ** int(exponent) * factor)
    return amount(int(text) * factor)


def f(value):
    return round(float(value), 4)


# ---------------------------------------------------------------- levels

MAP_SIZES = [520, 560, 600, 640, 680, 720, 760, 800, 800, 800, 800, 800]
MAP_CORES = [100, 110, 110, 90, 120, 110, 100, 90, 110, 100, 100, 80]


def cell_info(index, size):
    layers = [f"disc{size}-1-1" if index != MAP_COUNT else "disc800holes-1-1"]
    if size >= 640 and index % 2 == 0:
        layers.append("ring640-1-FFD070")
    if size >= 760 and index % 3 == 0:
        layers.append("dots760-1-80C0FF")
    if index == MAP_COUNT:
        layers.append("spokes800-1-FFD070")
    return ";".join(layers)


def map_row(level_id, size, core, boss_ids, skill, boss):
    return {
        "id": level_id, "aiInfo": "", "prefabName": "MapBase",
        "cellInfo": cell_info(level_id, size), "centerInfo": f"core{core}-1-FF4040",
        "haloColorHex": "FF6040" if boss else "FFD070", "mapType": 2 if boss else 1,
        "erasePrice": amount(1.5 ** (level_id - 1)), "skillType": SKILL_TYPES.get(skill, 0),
        "eraseMul": 0.1, "deckMaxLv": 2 * level_id, "addlvMul": 0.05, "addMax": 0.5,
        "cutlvMul": 0.05, "cutMax": 0.6, "moneyReward": amount(100 * level_id),
        "diamondReward": "50" if boss else "0", "bossSkillIds": boss_ids,
        "skinBg": f"bg_{(level_id - 1) // 4 + 1}", "shopAdsMoney": amount(200 * level_id),
        "shopOneMoney": amount(1000 * level_id), "shopTwoMoney": amount(3000 * level_id),
        "airPieceCount": 3 if boss else (1 if level_id % 2 == 0 else 0),
    }


def maps():
    rows = []
    for i in range(1, MAP_COUNT + 1):
        rows.append(map_row(i, MAP_SIZES[i - 1], MAP_CORES[i - 1], BOSS_MAPS.get(i, ""),
                            MAP_SKILLS.get(i), i in BOSS_MAPS))
    return rows


def maps_b(rows):
    out = []
    for row in rows:
        row = dict(row)
        for field in ("erasePrice", "moneyReward", "diamondReward", "shopAdsMoney", "shopOneMoney",
                      "shopTwoMoney"):
            row[field] = scaled(row[field], 1.25)
        out.append(row)
    return out


def activity_maps():
    return [map_row(1, 720, 90, "1,8", None, True), map_row(2, 800, 80, "3,6,7", None, True)]


BORN = [(0, 1.0), (1, 1.2), (2, 1.5), (3, 2.0)]
BORN_B = [(0, 1.0), (1, 1.15), (2, 1.4), (3, 1.8)]


def born(rows):
    return [{"bornNum": n, "coefficient": c} for n, c in rows]


# ---------------------------------------------------------------- cannons

UNLOCK_PRICES = {"general": 0, "shot": 1500, "laser": 8000, "ice": 30000, "energy": 120000,
                 "flame": 500000, "rocket": 2000000, "light": 0, "turn": 0}
SOLD_BY_PACK = {"light", "turn"}
ATTRIBUTES = {"shot": (1, 4), "laser": (1, 3), "flame": (1, 3), "light": (1, 3), "turn": (1, 3)}
# (level, condition, param1, param2): extra conditions for buying a level
CONDITIONS = {("laser", 1): (1, 2, 3), ("ice", 1): (2, 3, 0), ("rocket", 6): (3, 1, 0),
              ("energy", 5): (1, 4, 5)}
# Top levels of two later kinds cost diamonds and cannon fragments (activity rewards), so that both
# shortfall paths occur: (kind, level) -> (price, currency).
TOP_LEVEL_PRICES = {("energy", 8): (30, DIAMOND), ("energy", 9): (50, DIAMOND), ("energy", 10): (80, DIAMOND),
                    ("flame", 8): (5, FRAGMENTS), ("flame", 9): (10, FRAGMENTS), ("flame", 10): (15, FRAGMENTS)}


def ball_row(kind_index, kind, lv):
    if lv == 1:
        price, coin = UNLOCK_PRICES[kind], IAP if kind in SOLD_BY_PACK else MONEY
    else:
        base = 50 if kind == "general" else max(UNLOCK_PRICES[kind], 20000) // 4
        price, coin = TOP_LEVEL_PRICES.get((kind, lv), (base * 1.6 ** (lv - 2), MONEY))
    condition, param1, param2 = CONDITIONS.get((kind, lv), (0, 0, 0))
    att1, att2 = ATTRIBUTES.get(kind, (1, 2))
    return {
        "type": kind_index, "lv": lv, "icon": f"deck_{kind}", "speed": f(8 + kind_index * 0.5),
        "ballCount": (3 + lv // 4) if kind == "shot" else 1, "radius": 18 + kind_index + 2 * (lv - 1),
        "duration": f(0.8 + 0.1 * lv) if kind in ("laser", "flame", "light", "energy") else 0.0,
        "cd": f(1.2 - 0.06 * (lv - 1)), "price": amount(price), "coinType": coin,
        "nameId": 1000 + kind_index, "fxScale": 1.0, "upBallCondition": condition,
        "conditionParam1": param1, "conditionParam2": param2, "upBallAtt1": att1, "upBallAtt2": att2,
        "fireLength": f(3 + 0.1 * lv) if kind == "turn" else 0.0,
    }


def balls():
    return [ball_row(i + 1, kind, lv) for i, kind in enumerate(BALL_KINDS) for lv in range(1, 11)]


def balls_b(rows):
    return [dict(row, price=scaled(row["price"], 0.8)) for row in rows]


def ball_auto():
    return [
        {"id": 1, "horizontalspeed": 6.0, "gravity": 9.8, "radius": 30.0, "cd": 3.0, "fxScale": 1.0},
        {"id": 2, "horizontalspeed": 0.0, "gravity": 6.0, "radius": 24.0, "cd": 4.0, "fxScale": 0.8},
    ]


# ---------------------------------------------------------------- skills

def skill_rows(kind, levels=5, prefab=None, extra=None):
    t = SKILL_TYPES[kind]
    rows = []
    for lv in range(1, levels + 1):
        row = {
            "id": t * 100 + lv, "type": t, "lv": lv, "nameId": 1100 + t, "prefabName": prefab or kind,
            "speed": 10.0, "radius": f(30 + 5 * lv), "cd": f(20 - lv), "price": amount(2000 * 2 ** lv),
            "coinType": MONEY, "icon": f"skill_{kind}", "fxScale": 1.0,
        }
        if extra:
            row.update(extra)
        rows.append(row)
    return rows


def skills():
    return [r for kind in ("split", "cluster", "through", "laserStar") for r in skill_rows(kind)]


def new_born_skills():
    return skill_rows("bigLaser", prefab="laserStar", extra={"unlockMapId": MAP_COUNT + 1})


def iap_skills():
    return skill_rows("ufo")


BOSS_SKILLS = [  # skillType, name, coolTime, inMap, otherInfo
    (0, "shield", -1, True, 3), (1, "recover", 8, False, 0.05), (2, "nohurt", -1, True, 2),
    (3, "line", -1, True, 3), (4, "attack", 5, True, 2), (5, "bossBomb", 6, False, 40),
    (6, "defenses", -1, True, 4), (7, "slow", -1, True, 0.5),
]


def boss_skills():
    return [{"skillId": kind + 1, "skillType": kind, "skillName": name, "desc": "", "coolTime": float(cool),
             "prefabName": f"boss_{name}", "inMap": in_map, "otherInfo": float(other), "coolRemain": 0.0}
            for kind, name, cool, in_map, other in BOSS_SKILLS]


# ---------------------------------------------------------------- units, props, powers

def unit_convert():
    suffixes = ["", "K", "M", "B", "T"] + ["a" + chr(ord("a") + i) for i in range(16)]
    return [{"x": i, "y": s} for i, s in enumerate(suffixes)]


PROPS = [  # type, buyPropType, price, duration, operand
    (1, 1, "10", 120, 0.3), (2, 1, "10", 120, 0.3), (3, 1, "20", 180, 1.0), (5, 3, "0", 120, 0.7),
    (2, 2, "0", 60, 0.3), (5, 2, "0", 60, 0.7), (3, 2, "0", 60, 1.0), (4, 2, "0", 0, 60),
]
PROP_NAMES = {1: "batteryUpSpeed", 2: "skillUpTime", 3: "incomeUp", 4: "boom", 5: "autoBomb"}


def props():
    rows = []
    for i, (kind, way, price, duration, operand) in enumerate(PROPS, start=1):
        name_a = 1200 + 2 * (i - 1)
        rows.append({"id": i, "type": kind, "icon": f"prop_{PROP_NAMES[kind]}",
                     "nameId": f"{name_a},{name_a + 1}", "price": price, "duration": float(duration),
                     "operand": float(operand), "fxScale": 1.0, "buyPropType": way, "tipId": 1220 + i})
    return rows


POWER_STEP = {"power": 2.0, "interval": 0.1, "gravity": 0.5, "accuracy": 0.1}


def powers():
    rows = []
    for t, line in enumerate(POWER_LINES, start=1):
        for lv in range(1, 21):
            rows.append({"type": t, "lv": lv, "num": f(POWER_STEP[line] * (lv - 1)),
                         "price": amount(100 * 1.5 ** (lv - 1) * (1 if line == "power" else 2)),
                         "coinType": MONEY, "nameId": 1300 + t})
    return rows


# ---------------------------------------------------------------- store

PRODUCTS = [  # productId, productType, goodsCount, showMoney
    ("quarnfell_removeads", 1, 0, "$4.99"), ("quarnfell_removepopupads", 1, 0, "$2.99"),
    ("quarnfell_lv1cannon", 1, 0, "$4.99"), ("quarnfell_maxcannon", 1, 0, "$19.99"),
    ("quarnfell_diamond300", 0, 300, "$0.99"), ("quarnfell_diamond1000", 0, 1000, "$2.99"),
    ("quarnfell_diamond3000", 0, 3000, "$7.99"), ("quarnfell_diamond10000", 0, 10000, "$19.99"),
    ("quarnfell_cannon_light", 1, 0, "$2.99"), ("quarnfell_cannon_turn", 1, 0, "$2.99"),
    ("quarnfell_skill_ufo", 1, 0, "$3.99"),
]


def products(reward=1.0):
    return [{"id": i, "platform": 0, "productId": pid, "productType": ptype, "icon": f"product_{i}",
             "nameId": 1400 + i, "goodsCount": int(count * reward), "showMoney": money, "productId_IOS": ""}
            for i, (pid, ptype, count, money) in enumerate(PRODUCTS, start=1)]


GENERAL_SKIN_ID, UI_SKIN_ID = 211, 101
ALL_KINDS = ",".join(f"5:{k}" for k in range(1, 10))


def goods(price=1.0, reward=1.0):
    def row(gid, gtype, way, content, purchase=0, cost="0", light=False):
        return {"id": gid, "type": gtype, "buyWay": way, "content": content, "purchaseId": purchase,
                "price": cost, "icon": f"shop_{gid}", "isLight": light}

    def p(text):
        return scaled(text, price)

    def r(text):
        return scaled(text, reward)

    return [
        row(1, 3, 1, f"2:{r('500')},5:3", 1, light=True), row(2, 4, 1, f"2:{r('200')}", 2),
        row(10, 1, 3, "0", cost=p("20")), row(11, 1, 3, "0", cost=p("50"), light=True),
        row(12, 0, 1, f"1:{r('5000')},{ALL_KINDS}", 3), row(13, 0, 1, f"1:{r('20000')},2:{r('500')},{ALL_KINDS}", 4, light=True),
        row(20, 2, 1, r("300"), 5), row(21, 2, 1, r("1000"), 6), row(22, 2, 1, r("3000"), 7),
        row(23, 2, 1, r("10000"), 8, light=True), row(24, 2, 2, r("20")), row(25, 1, 2, "0"),
        row(30, 6, 4, str(GENERAL_SKIN_ID), cost=p("50")), row(31, 6, 4, str(UI_SKIN_ID), cost=p("80")),
        row(32, 1, 4, r("5000"), cost=p("20")), row(40, 7, 3, "1", cost=p("20")),
        row(41, 7, 3, "5", cost=p("90")), row(50, 5, 1, "5:8", 9), row(51, 5, 1, "5:9", 10),
        row(60, 8, 1, "8:11", 11),
    ]


# ---------------------------------------------------------------- quests

DAILY = [  # questType, target, rewardType, rewardNum
    (1, 1, 1, 500), (2, 5, 1, 1000), (3, 3, 2, 10), (4, 600, 3, 1), (5, 10, 4, 1), (6, 1, 2, 20),
    (1001, 1, 7, 5), (1002, 5, 7, 10),
]
CHAINS = [  # questType, targets, rewardType, first reward
    (8, [5, 10, 20, 50], 2, 20), (9, [5, 20, 50], 1, 2000), (10, [3, 10, 30], 2, 30),
    (11, [1, 3, 7, 30], 2, 10), (12, [1, 5, 20], 5, 1), (13, [1800, 7200, 36000], 1, 3000),
    (14, [5, 15, 30], 2, 50), (5001, [1, 3], 7, 5), (5002, [1, 5], 7, 10), (5003, [5, 20], 7, 20),
]


def quest_row(qid, qtype, target, reward_type, reward_num, name_id, content_id):
    activity = qtype > 1000
    return {"id": qid, "questType": qtype, "questNum": target, "rewardType": reward_type,
            "rewardNum": reward_num, "questName": name_id, "questContent": content_id, "jumpto": 0,
            "isActivityTask": activity, "activityId": 2 if activity else 0}


def daily_quests(reward=1.0):
    return [quest_row(i, t, n, rt, int(rn * reward), 1500 + i, 1600 + i)
            for i, (t, n, rt, rn) in enumerate(DAILY, start=1)]


def achievement_quests(reward=1.0):
    rows = []
    for qtype, targets, reward_type, first in CHAINS:
        for step, target in enumerate(targets):
            qid = len(rows) + 1
            rows.append(quest_row(qid, qtype, target, reward_type, int(first * (step + 1) * reward),
                                  1520 + qid, 1620 + qid))
    return rows


# ---------------------------------------------------------------- leaderboard

def rankings():
    bands = [(1, 12, 10, "general-3;shot-2"), (13, 24, 10, "general-6;shot-4;laser-2"),
             (25, 36, 10, "general-8;shot-6;laser-4;ice-2"), (37, 60, 5, "general-10;shot-8;laser-6;ice-4;energy-2")]
    return [{"id": i, "downSection": d, "upSection": u, "count": c, "unlockBall": b}
            for i, (d, u, c, b) in enumerate(bands, start=1)]


LATIN_FIRST = ["Alex", "Sam", "Jordan", "Taylor", "Casey", "Riley", "Morgan", "Jamie", "Avery", "Quinn"]
LATIN_LAST = ["Smith", "Brown", "Wilson"]
NAME_STYLES = {
    "EnglishName": (LATIN_FIRST, LATIN_LAST),
    "ChineseSimplifiedName": (["李", "王", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"], ["伟", "芳", "磊"]),
    "ChineseTraditionalName": (["李", "王", "張", "劉", "陳", "楊", "趙", "黃", "周", "吳"], ["偉", "芳", "磊"]),
    "RussianName": (["Иван", "Олег", "Анна", "Мария", "Павел", "Ольга", "Денис", "Юлия", "Игорь", "Нина"],
                    ["Петров", "Смирнов", "Орлов"]),
    "CanadaName": (["Liam", "Noah", "Emma", "Olivia", "Owen", "Chloe", "Logan", "Maya", "Ethan", "Zoe"],
                   ["Tremblay", "Roy", "Gagnon"]),
    "BrazilName": (["João", "Maria", "Pedro", "Ana", "Lucas", "Julia", "Mateus", "Beatriz", "Rafael", "Larissa"],
                   ["Silva", "Santos", "Souza"]),
    "GermanName": (["Lukas", "Mia", "Jonas", "Lena", "Felix", "Hannah", "Paul", "Marie", "Leon", "Sophie"],
                   ["Müller", "Schmidt", "Weber"]),
    "NewZealandName": (["Nikau", "Aria", "Tama", "Isla", "Manaia", "Ruby", "Kai", "Ella", "Ari", "Mila"],
                       ["Ngata", "Walker", "Reid"]),
    "JapaneseName": (["佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村", "小林", "加藤"],
                     ["翔", "陽菜", "蓮"]),
    "FrenchName": (["Louis", "Camille", "Hugo", "Léa", "Jules", "Manon", "Arthur", "Chloé", "Gabriel", "Inès"],
                   ["Martin", "Bernard", "Dubois"]),
    "AustralianName": (["Jack", "Charlotte", "Oliver", "Amelia", "William", "Isla", "Henry", "Grace", "Lachlan", "Matilda"],
                       ["Jones", "Taylor", "White"]),
    "IrelandName": (["Seán", "Aoife", "Conor", "Niamh", "Cian", "Saoirse", "Darragh", "Róisín", "Oisín", "Ciara"],
                    ["Murphy", "Kelly", "Byrne"]),
    "KoreanName": (["김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"], ["민준", "서연", "지호"]),
}
CJK_STYLES = {"ChineseSimplifiedName", "ChineseTraditionalName", "JapaneseName", "KoreanName"}


def random_names():
    rows = []
    for i in range(30):
        row = {"Id": i + 1}
        for column, (first, last) in NAME_STYLES.items():
            a, b = first[i % 10], last[i // 10]
            row[column] = a + b if column in CJK_STYLES else f"{a} {b}"
        rows.append(row)
    return rows


# ---------------------------------------------------------------- skins and activities

def ui_skins():
    return [{"id": 0, "skinId": 100, "nameId": 1700, "icon": "uiskin_0", "activityId": -1},
            {"id": 1, "skinId": UI_SKIN_ID, "nameId": 1701, "icon": "uiskin_1", "activityId": 2}]


def ball_skins():
    rows = [{"id": 0, "skinId": 200 + k, "nameId": 1710, "icon": f"ballskin_{kind}_0", "activityId": -1,
             "ballType": k, "icon_energy": f"energy_{kind}_0", "icon_bullet": ""}
            for k, kind in enumerate(BALL_KINDS, start=1)]
    rows.append({"id": 1, "skinId": GENERAL_SKIN_ID, "nameId": 1711, "icon": "ballskin_general_1",
                 "activityId": -1, "ballType": 1, "icon_energy": "energy_general_1", "icon_bullet": ""})
    return rows


def auto_ball_skins():
    return [{"id": 0, "skinId": 300, "nameId": 1720, "icon": "autoskin_0", "activityId": -1}]


def activities():
    def row(aid, reward, start, end, change, skin):
        return {"id": aid, "activityType": 1, "nameId": 1800 + 2 * aid, "descId": 1801 + 2 * aid,
                "rewardNum": reward, "challengeCount": 3, "challengeTime": 60.0, "mapId": aid,
                "startTime": start, "endTime": end, "isChangeSkin": change, "skinId": skin,
                "itemBg": f"activity_bg_{aid}", "boxIcon": f"activity_box_{aid}", "descColor": "#FFE080",
                "titleBossIcon": f"activity_boss_{aid}"}

    return [row(1, "1:5000,2:50", "-1", "2036,1,1", False, 0),
            row(2, "4:50,2:100", "2024,1,1", "2036,1,1", True, 1)]  # UI skin row 1


def activity_paras():
    return [{"id": a * 10 + i, "activityId": a, "killCount": k, "zoomCoe": z, "addPro": p}
            for a in (1, 2) for i, (k, z, p) in enumerate([(0, 1.0, 10), (5, 1.2, 15), (10, 1.5, 20)], start=1)]


def activity_rewards():
    steps = [(0, "1:100"), (100, "2:20"), (300, "3:5"), (600, "4:10")]
    return [{"id": a * 10 + i, "activityId": a, "progress": p, "reward": r}
            for a in (1, 2) for i, (p, r) in enumerate(steps, start=1)]


def activity_rankings():
    rows = []
    for kills in range(21):
        down = max(2, int(10000 * 0.75 ** kills))
        rows.append({"killNum": kills, "downSection": down, "upSection": max(1, int(down * 0.6))})
    return rows


def activity_powers():
    return [{"id": 1, "power": 5, "downSection": 1, "upSection": 12, "fireCd": 2.5},
            {"id": 2, "power": 10, "downSection": 13, "upSection": 24, "fireCd": 2.2},
            {"id": 3, "power": 20, "downSection": 25, "upSection": 999999, "fireCd": 2.0}]


# ---------------------------------------------------------------- settings

def income():
    return [{"id": 1, "offlineAdMul": 2, "offlineMinTime": 300, "offlineMaxTime": 7200,
             "trunRewardTimes": "2,3,4,5,4,3,2"}]


def common():
    return [{"id": 1, "adsTime": 0, "firstRepuMapId": 0, "notInterLv": 0, "stopFuncTime": 0.0, "aimAtLv": 0,
             "firstGoodWinLv": 5, "secondGoodWinLv": 9, "showRemoveAdsLv": 7, "networkTime": 10.0,
             "isNeedNetwork": False, "boomDiamondNum": "20"}]


def air_vehicles():
    income_rows = [("100", "1", 10), ("300", "2", 15), ("1000", "3", 20), ("3000", "4", 25), ("10000", "5", 30)]
    return [{"id": i, "spriteName": f"airVehicle_{i}", "moneyAdd": m, "diamondAdd": d, "pieceCount": c}
            for i, (m, d, c) in enumerate(income_rows, start=1)]


def notifications():
    return [{"Id": 1, "titleId": 1900, "tipsLangId": 1901, "type": 1, "triggerTime": 0},
            {"Id": 2, "titleId": 1902, "tipsLangId": 1903, "type": 2, "triggerTime": 8}]


GUIDE_ORDER = [101, 102, 201, 202, 203, 204, 205, 301, 302, 103]


def guide():
    return [{"id": step, "descId": 0} for step in GUIDE_ORDER]


# ---------------------------------------------------------------- attribution

ADJUST_KINDS = {1: "second_day_login", 2: "pass_level", 3: "first_day_ad", 4: "second_day_ad",
                5: "third_day_login", 6: "seventh_day_login", 7: "first_day_time", 8: "second_day_time"}


def adjust_content():
    keys = [(1, -1), (5, -1), (6, -1)]
    keys += [(2, p) for p in list(range(1, 13)) + [20, 30, 50]]
    keys += [(3, p) for p in range(1, 6)] + [(4, p) for p in range(1, 6)]
    keys += [(7, p) for p in (20, 25, 30)] + [(8, p) for p in (15, 20, 25)]
    rows = []
    for i, (kind, p1) in enumerate(keys, start=1):
        suffix = f"_{p1}" if p1 >= 0 else ""
        rows.append({"Id": i, "Type": kind, "Parameter1": p1, "Parameter2": -1, "IOSToken": "",
                     "AndroidToken": f"tok_{kind}{suffix}", "FireBaseCategory": ADJUST_KINDS[kind] + suffix})
    return rows


# ---------------------------------------------------------------- language

CODE_TEXTS = {  # id: (English, Chinese simplified)
    38: ("All ads removed", "已去除全部广告"), 42: ("Unlocked at level {0}", "第{0}关解锁"),
    65: ("Tasks reset in {0}", "{0}后刷新任务"), 67: ("You beat {0} of players", "你击败了{0}的玩家"),
    70: ("Away for {0}", "离线时长{0}"), 74: ("Not enough diamonds", "钻石不足"),
    80: ("Cooldown {0} → {1}", "冷却{0} → {1}"), 89: ("Bonus {0}", "额外赠送{0}"),
    92: ("Cooldown", "冷却"), 93: ("Radius", "半径"), 94: ("Duration", "持续时间"), 95: ("Shots", "弹数"),
    98: ("Tap here to see your cannons", "点击这里查看炮台"), 103: ("New skill", "新技能"),
    104: ("Diamonds", "钻石"), 109: ("Needs {0} at level {1}", "需要{0}达到{1}级"),
    110: ("Needs {0}", "需要{0}"), 111: ("Bomb", "炸弹"), 112: ("Skill speed up", "技能加速"),
    113: ("Auto bomb speed up", "自动炸弹加速"), 124: ("Free ", "免费"), 135: ("Shop", "商店"),
    150: ("Loading ", "加载中 "), 153: ("New weapon", "新武器"),
    154: ("A new cannon joins your ring", "新的炮台加入了阵列"), 155: ("Needs rebirth {0}", "需要转生{0}次"),
    156: ("Condition not met", "条件未满足"), 157: ("Income up", "收益提升"),
    169: ("Buff for {0} min", "增益{0}分钟"), 170: ("Get diamonds", "获取钻石"),
    171: ("Not enough diamonds.\\nGet more in the shop?", "钻石不足。\\n去商店获取？"),
    172: ("Get coins", "获取金币"), 173: ("Not enough coins.\\nGet more in the shop?", "金币不足。\\n去商店获取？"),
    174: ("Rebirth {0}", "转生{0}"), 175: ("Power\\nErase radius +{0}", "威力\\n消除半径+{0}"),
    176: ("Interval\\nAuto cooldown -{0}s", "间隔\\n自动冷却-{0}秒"),
    177: ("Gravity\\nBomb gravity +{0}", "重力\\n炸弹重力+{0}"),
    178: ("Accuracy\\nBomb drift -{0}", "精准\\n炸弹偏移-{0}"), 183: ("Rebirth skill", "转生技能"),
    184: ("A new skill comes with your rebirth", "转生获得新技能"), 185: ("Restore succeeded", "恢复成功"),
    192: ("Start", "开始挑战"), 195: ("{0} tries left", "剩余{0}次"), 201: ("Time ", "时间 "),
    202: ("Kills ", "击杀 "), 203: ("Get fragments", "获取碎片"),
    204: ("Not enough fragments.\\nGet more in the shop?", "碎片不足。\\n去商店获取？"),
    205: ("Fragments", "碎片"), 208: ("Continue", "继续"), 211: ("No network connection", "网络未连接"),
    226: ("Owned", "已拥有"), 228: ("Skin sale ends in {0}", "皮肤限时{0}"),
    239: ("Not enough skin fragments", "皮肤碎片不足"),
    247: ("Event skin\\nUnlocked by the event", "活动皮肤\\n参与活动解锁"), 252: ("Purchase only", "仅限购买"),
    255: ("Ends in ", "倒计时 "),
}
KIND_TEXTS = {
    "general": ("Cannon", "加农炮"), "shot": ("Shotgun", "散弹炮"), "laser": ("Laser", "激光炮"),
    "ice": ("Frost", "冰冻炮"), "energy": ("Drill", "能量炮"), "flame": ("Flame", "火焰炮"),
    "rocket": ("Rocket", "火箭炮"), "light": ("Lightning", "闪电炮"), "turn": ("Sweeper", "旋转炮"),
}
SKILL_TEXTS = {"split": ("Split shot", "分裂弹"), "cluster": ("Cluster", "集束弹"), "through": ("Piercer", "穿透弹"),
               "laserStar": ("Laser star", "激光星"), "bigLaser": ("Giant laser", "巨型激光"), "ufo": ("Saucer", "飞碟")}
POWER_TEXTS = [("Power", "威力"), ("Interval", "间隔"), ("Gravity", "重力"), ("Accuracy", "精准")]
PROP_TEXTS = {1: ("Cannon rush", "炮台加速"), 2: ("Skill rush", "技能加速"), 3: ("Coin boost", "金币加成"),
              4: ("Bomb", "炸弹"), 5: ("Auto bomb rush", "自动炸弹加速")}
QUEST_TEXTS = {  # questType: title, description with the target
    1: (("Log in", "登录游戏"), ("Log in {0} time", "登录{0}次")),
    2: (("Play levels", "完成关卡"), ("Finish {0} levels", "完成{0}个关卡")),
    3: (("Use skills", "使用技能"), ("Use skills {0} times", "使用技能{0}次")),
    4: (("Play time", "游戏时长"), ("Play for {0} minutes", "游戏{0}分钟")),
    5: (("Auto bombs", "自动炸弹"), ("Tap the auto bomb {0} times", "点击自动炸弹{0}次")),
    6: (("Beat a boss", "击败首领"), ("Pass {0} boss levels", "通过{0}个首领关卡")),
    8: (("Level up", "关卡进阶"), ("Reach level {0}", "到达第{0}关")),
    9: (("Cannon master", "炮台大师"), ("Upgrade cannons {0} times", "升级炮台{0}次")),
    10: (("Skill master", "技能大师"), ("Upgrade skills {0} times", "升级技能{0}次")),
    11: (("Loyal player", "忠实玩家"), ("Log in on {0} days", "登录{0}天")),
    12: (("Boss hunter", "首领猎人"), ("Win {0} boss fights", "赢得{0}次首领战")),
    13: (("Veteran", "老玩家"), ("Play for {0} minutes in all", "累计游戏{0}分钟")),
    14: (("Climber", "排名攀升"), ("Rise {0} places on the board", "排名上升{0}位")),
    1001: (("Join the event", "参加活动"), ("Join the event {0} time", "参加活动{0}次")),
    1002: (("Event bombs", "活动炸弹"), ("Use {0} bombs in the event", "在活动中使用{0}个炸弹")),
    5001: (("Event days", "活动签到"), ("Log in on {0} event days", "活动期间登录{0}天")),
    5002: (("Event runs", "活动挑战"), ("Take {0} event runs", "完成{0}次活动挑战")),
    5003: (("Event bosses", "活动首领"), ("Beat {0} event bosses", "击败{0}个活动首领")),
}
PRODUCT_TEXTS = [("Remove all ads", "去除全部广告"), ("Remove forced ads", "去除插屏广告"),
                 ("Cannon pack", "炮台礼包"), ("Max cannon pack", "满级炮台礼包"),
                 # The shop tab writes the amount before a diamond pack's name.
                 (" diamonds", "钻石"), (" diamonds", "钻石"), (" diamonds", "钻石"),
                 (" diamonds", "钻石"), ("Lightning pack", "闪电炮礼包"),
                 ("Sweeper pack", "旋转炮礼包"), ("Saucer pack", "飞碟礼包")]
OTHER_TEXTS = {
    1700: ("Classic", "经典"), 1701: ("Festival", "节日"), 1710: ("Standard", "标准"),
    1711: ("Golden cannon", "黄金加农炮"), 1720: ("Standard bomb", "标准炸弹"),
    1802: ("Boss rush", "首领挑战"), 1803: ("Beat as many bosses as you can", "尽可能多地击败首领"),
    1804: ("Festival rush", "节日挑战"), 1805: ("Beat bosses to win the festival skin", "击败首领赢取节日皮肤"),
    1900: ("Your air fleet is full of coins!", "你的飞艇已装满金币！"), 1901: ("Offline income", "离线收益"),
    1902: ("New targets are waiting", "新的目标等你来挑战"), 1903: ("Daily challenge", "每日挑战"),
    # the result and activity windows
    2301: ("Level complete!", "关卡完成！"), 2302: ("Claim", "领取"), 2303: ("Boss defeated!", "击败首领！"),
    2304: ("Remove ads", "去广告"), 2305: ("Event over", "活动结束"), 2306: ("New record!", "新纪录！"),
    2307: ("Claim x2", "双倍领取"), 2308: ("Events", "活动"), 2309: ("More events soon", "更多活动敬请期待"),
    2310: ("Your kills", "你的击杀"), 2311: ("Reward", "奖励"), 2312: ("Best rival", "最强对手"),
    2313: ("Skins", "皮肤"), 2314: ("Close", "关闭"),
    # The main page's rows: button captions.
    2440: ("Upgrade", "升级"), 2441: ("Unlock", "解锁"), 2442: ("MAX", "满级"), 2443: ("Use", "使用"),
    2444: ("Free", "免费"),
}
MAIN_PAGE_TEXTS = {  # the main page's own labels
    2200: ("Cannons", "炮台"), 2201: ("Power", "强化"), 2202: ("Props", "道具"), 2203: ("Shop", "商店"),
    2204: ("Boss incoming!", "首领来袭！"), 2205: ("Back", "返回"),
}

# The labels of the air-vehicle, offline income, leaderboard, rating and test panel screens.
VEHICLE_SCREEN_TEXTS = {
    2600: ("Collect", "领取"), 2601: ("Watch ad: more", "看广告领更多"), 2602: ("Remove ads", "去广告"),
    2603: ("Welcome back!", "欢迎回来！"), 2604: ("Air fleet", "飞艇工坊"), 2605: ("Income per hour", "每小时收益"),
    2606: ("Hold to build", "按住建造"), 2607: ("Vehicle built!", "飞艇建成！"), 2608: ("Before", "之前"),
    2609: ("Now", "现在"), 2610: ("OK", "确定"), 2611: ("Leaderboard", "排行榜"), 2612: ("Challenge", "挑战"),
    2613: ("Back", "返回"), 2614: ("Rate us", "给我们评分"), 2615: ("Enjoying the game?\\nTap a star!", "喜欢这个游戏吗？\\n点亮星星吧！"),
    2616: ("Rate", "评分"), 2617: ("Close", "关闭"), 2618: ("Test panel", "测试面板"), 2619: ("Pieces", "零件"),
    2620: ("Next level", "下一关"), 2621: ("Go to level", "跳到关卡"), 2622: ("+ Coins", "+ 金币"),
    2623: ("+ Diamonds", "+ 钻石"), 2624: ("Unlock skills", "解锁技能"), 2625: ("Music off", "关闭音乐"),
    2626: ("Auto cannons off", "关闭自动炮"), 2627: ("Unlock effect off", "关闭解锁动画"), 2628: ("Skill page", "技能页"),
    2629: ("Building", "建造中"), 2630: ("Next", "下一个"),
}

# The task, settings, skin and small popup windows: (English, Chinese simplified, Korean).
WINDOW_TEXTS = {
    2101: ("Retry", "重试", "다시 시도"), 2102: ("Tasks", "任务", "임무"), 2103: ("Daily", "每日", "일일"),
    2104: ("Achievements", "成就", "업적"), 2105: ("Claim", "领取", "받기"), 2106: ("Claim again", "再领一次", "한 번 더"),
    2107: ("Claimed", "已领取", "받음"), 2108: ("Not yet", "未完成", "미완료"), 2109: ("Settings", "设置", "설정"),
    2110: ("Sound", "声音", "소리"), 2111: ("Effects", "音效", "효과음"), 2112: ("Vibration", "震动", "진동"),
    2113: ("Language", "语言", "언어"), 2114: ("Flag", "国旗", "국기"), 2115: ("Name", "名字", "이름"),
    2116: ("Privacy", "隐私设置", "개인정보"), 2117: ("Restore", "恢复购买", "구매 복원"), 2118: ("On", "开", "켜기"),
    2119: ("Off", "关", "끄기"), 2120: ("Skins", "皮肤", "스킨"), 2121: ("Cannons", "炮台", "대포"),
    2122: ("Interface", "界面", "화면"), 2123: ("Auto bomb", "自动炸弹", "자동 폭탄"),
    2124: ("Coming soon", "敬请期待", "준비 중"), 2125: ("Get", "获取", "얻기"),
    2126: ("Lent for the event", "活动期间可用", "이벤트 기간 사용"), 2127: ("Event", "活动", "이벤트"),
    2128: ("Watch", "观看", "시청"), 2129: ("Go", "前往", "이동"), 2130: ("Close", "关闭", "닫기"),
    2131: ("Make your cannons stronger", "强化你的炮台", "대포를 강화하세요"),
    2132: ("An ad starts in a moment", "广告即将开始", "곧 광고가 시작됩니다"),
}
# The language choice shows each language in its own words.
LANGUAGE_NAMES = {2140: "中文", 2141: "简体中文", 2142: "繁體中文", 2143: "English", 2144: "日本語",
                  2145: "한국어", 2146: "Deutsch", 2147: "Français", 2148: "Português", 2149: "Bahasa Indonesia"}


def language_rows():
    texts = dict(CODE_TEXTS)
    for k, kind in enumerate(BALL_KINDS, start=1):
        texts[1000 + k] = KIND_TEXTS[kind]
    for kind, t in SKILL_TYPES.items():
        texts[1100 + t] = SKILL_TEXTS[kind]
    for t, text in enumerate(POWER_TEXTS, start=1):
        texts[1300 + t] = text
    for row in props():
        a, b = (int(x) for x in row["nameId"].split(","))
        en, zh = PROP_TEXTS[row["type"]]
        texts[a] = (en, zh)
        texts[b] = (en + " (video)" if row["buyPropType"] != 1 else en + " (locked)",
                    zh + "（视频）" if row["buyPropType"] != 1 else zh + "（未解锁）")
        texts[row["tipId"]] = (en + " is on", zh + "已生效")
    for i, text in enumerate(PRODUCT_TEXTS, start=1):
        texts[1400 + i] = text
    for rows in (daily_quests(), achievement_quests()):
        for row in rows:
            title, content = QUEST_TEXTS[row["questType"]]
            texts[row["questName"]] = title
            texts[row["questContent"]] = content
    texts.update(OTHER_TEXTS)
    texts.update(MAIN_PAGE_TEXTS)
    texts.update(VEHICLE_SCREEN_TEXTS)
    korean = {}
    for text_id, (en, zh, ko) in WINDOW_TEXTS.items():
        texts[text_id] = (en, zh)
        korean[text_id] = ko
    for text_id, name in LANGUAGE_NAMES.items():
        texts[text_id] = (name, name)
    out = []
    for text_id in sorted(texts):
        en, zh = texts[text_id]
        out.append({"Id": text_id, "Chinese": zh, "ChineseSimplified": zh, "ChineseTraditional": en,
                    "English": en, "Japanese": en, "Korean": korean.get(text_id, en), "German": en, "French": en,
                    "Portuguese": en, "Indonesian": en})
    return out


# ---------------------------------------------------------------- output

def tables():
    map_a, ball_a = maps(), balls()
    return {
        "UnitConvert": unit_convert(), "Map": map_a, "BTest_Map": maps_b(map_a),
        "ActivityMap": activity_maps(), "BornDifficultyConfig": born(BORN), "BTest_BornDifficultyConfig": born(BORN_B),
        "WexCommonUtil": common(), "IncomeConfig": income(), "Ball": ball_a, "BTest_Ball": balls_b(ball_a),
        "BallAuto": ball_auto(), "SkillConfig": skills(), "NewBornSkillConfig": new_born_skills(),
        "IAPSkillConfig": iap_skills(), "BossSkillConfig": boss_skills(), "PropConfig": props(),
        "PowerInfo": powers(), "RankingConfig": rankings(), "RandomNameInfo": random_names(),
        "IAPProductConfig": products(), "BTest_IAPProductConfig": products(reward=1.25),
        "ShopGoodsConfig": goods(), "BTest_ShopGoodsConfig": goods(price=0.8, reward=1.25),
        "DailyQuestConfig": daily_quests(), "BTest_DailyQuestConfig": daily_quests(reward=1.25),
        "AchievementQuestConfig": achievement_quests(), "BTest_AchievementQuestConfig": achievement_quests(reward=1.25),
        "GuideConfig": guide(), "NotificationInfoData": notifications(), "ActivityConfig": activities(),
        "ActivityParaConfig": activity_paras(), "ActivityRewardConfig": activity_rewards(),
        "ActivityRankingConfig": activity_rankings(), "ActivityPowerConfig": activity_powers(),
        "UISkinConfig": ui_skins(), "BallSkinConfig": ball_skins(), "AutoBallSkinConfig": auto_ball_skins(),
        "AirVehicleConfig": air_vehicles(), "LanguageData": language_rows(), "AdjustContentData": adjust_content(),
    }


def store_prices():
    """The desktop store's price list, assets/device/store.json: every product of both groups' tables."""
    seen, rows = set(), []
    for table in (products(), products(reward=1.25)):
        for row in table:
            if row["productId"] in seen:
                continue
            seen.add(row["productId"])
            rows.append({"productId": row["productId"], "price": row["showMoney"].lstrip("$"), "currency": "USD"})
    return {"products": rows}


# ---------------------------------------------------------------- framework samples

ASSETS = os.path.join(os.path.dirname(OUT))


def ui_node(name, comps=(), children=(), rect=None, tag=None):
    node = {"name": name, "layer": "UI", "rect": rect if rect is not None else {}}
    if tag:
        node["tag"] = tag
    if comps:
        node["components"] = [{"type": c} if isinstance(c, str) else c for c in comps]
    if children:
        node["children"] = list(children)
    return node


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def framework_templates():
    """The framework's UI root and the guide's mask, by asset path; its two sample windows are screens, written
    by make_ui_templates.py."""
    scaler = {"type": "CanvasScaler", "fields": {"mode": "ScaleWithScreenSize",
                                                 "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}}
    camera = {"name": "UICamera", "layer": "UI", "components": [{"type": "Camera"}]}
    # The root brings its own event system, so that a host without one still delivers touches.
    events = {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "PointerInput"}]}
    root = ui_node("UGUIRoot", tag="UIRoot", children=[
        ui_node("Canvas", comps=["Canvas", scaler, "UiRaycaster"], children=[camera]), events])
    mask = ui_node("MakeUI_0", comps=[{"type": "Image", "fields": {"color": "#000000B4"}}], rect=STRETCH)
    return {"UGUIRoot": root, "UI/MakeGuide/MakeUI_0": mask}


# The project's own layers beyond the engine's built-in ones (Default 0, TransparentFX 1, Ignore Raycast 2,
# Water 4, UI 5): the scene layers the framework's cameras draw and its height probes cast against; the
# battle's physics layers (the player's cannon shots on "Player_Ball"); the pick-ups on "Prop".
LAYERS = {"Terrain": 8, "Building": 9, "SmallBuilding": 10, "Sky": 11, "Grass": 12, "Ground": 13,
          "Cell": 14, "Player": 15, "Wall": 16, "MidWall": 17, "AI_1": 18, "AI_2": 19, "AI_3": 20,
          "Player_Ball": 21, "AI_1_Ball": 22, "AI_2_Ball": 23, "AI_3_Ball": 24, "MidWall_Ball": 25,
          "Prop": 26}

# Layer pairs whose trigger contacts the engine leaves out: shots never answer each other, so their
# pairs would only cost the contact step.
IGNORE_CONTACTS = [["Player_Ball", "Player_Ball"]]


# The main guide: three steps with an empty line between the first two; lines end in CRLF.
GUIDE0 = ["guide/a/btn1@点这里开始@step1", "", "guide/btn2@再点这里@step2", "guide/c/btn3@最后一步@step3"]


def write_framework_samples():
    for path, root in framework_templates().items():
        full = os.path.join(ASSETS, path + ".template.json")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            json.dump({"format": 1, "root": root}, out, indent=2, ensure_ascii=False)
            out.write("\n")
    guide = os.path.join(ASSETS, "GuideFile", "Guide0.txt")
    os.makedirs(os.path.dirname(guide), exist_ok=True)
    with open(guide, "w", encoding="utf-8", newline="") as out:
        out.write("".join(line + "\r\n" for line in GUIDE0))
    with open(os.path.join(ASSETS, "layers.json"), "w", encoding="utf-8") as out:
        json.dump(LAYERS, out, indent=2)
        out.write("\n")
    with open(os.path.join(ASSETS, "physics2d.json"), "w", encoding="utf-8") as out:
        out.write('{"ignoreContacts": [\n' + ",\n".join("  " + json.dumps(p) for p in IGNORE_CONTACTS) + "\n]}\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, rows in tables().items():
        text = "[\n" + ",\n".join(json.dumps(row, ensure_ascii=False) for row in rows) + "\n]\n"
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as out:
            out.write(text)
    device = os.path.join(OUT, "..", "device")
    os.makedirs(device, exist_ok=True)
    rows = store_prices()["products"]
    with open(os.path.join(device, "store.json"), "w", encoding="utf-8") as out:
        out.write('{"products": [\n' + ",\n".join(json.dumps(row) for row in rows) + "\n]}\n")
    write_framework_samples()


if __name__ == "__main__":
    main()
