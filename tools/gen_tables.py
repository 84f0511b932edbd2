#!/usr/bin/env python3
"""Writes the configuration tables under resources/config/ and the hunting layouts under
resources/HuntingConfig/. Rerun after changing a rule here; the JSON files are what the game reads.

Usage: tools/gen_tables.py [resources folder]
"""
import json
import os
import random
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
CONFIG = os.path.join(ROOT, "config")
HUNTING = os.path.join(ROOT, "HuntingConfig")

BOWS, ARROWS, SIGHTS = 32, 23, 23
# quality 1 Normal, 2 Rare, 3 Epic, 4 Legend: levels and shop price per quality
MAX_LEVEL = {1: 8, 2: 10, 3: 12, 4: 15}
PRICE = {1: 500, 2: 50, 3: 0, 4: 0}  # coins for normal, cash for rare; epic and legend come from store offers
PULL_SPEED = (0.8, 1.6)  # draw animation speed of the weakest and the strongest bow


def write(folder, name, rows):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(rows, f, indent=1, ensure_ascii=False)
        f.write("\n")


def quality_of(index, total):
    """Spread qualities over a kind: the first half normal, then rare, epic, legend."""
    share = index / total
    if share < 0.45:
        return 1
    if share < 0.75:
        return 2
    if share < 0.92:
        return 3
    return 4


def categories():
    rows = []
    for kind, total, word in ((1, BOWS, "bow"), (2, ARROWS, "arrow"), (3, SIGHTS, "sight")):
        for i in range(total):
            q = quality_of(i, total)
            cid = kind * 100 + i + 1
            rows.append({"id": cid, "name": "%s_name_%d" % (word, cid), "quality": q,
                         "max_level": MAX_LEVEL[q], "price": PRICE[q] + (i * 50 if q == 1 else 0)})
    return rows


def strength(cat, level):
    """0..1: how strong a category is at a level; a better quality starts higher."""
    start = 0.08 + 0.18 * (cat["quality"] - 1) + 0.004 * (cat["id"] % 100)
    return min(1.0, start + (level - 1) * 0.035)


def upgrade_cost(cat, level):
    last = level >= cat["max_level"]
    exp = 0 if last else 2 * level * cat["quality"] + 2
    coin = 0 if last else 100 * level * level * cat["quality"]
    return exp, coin


def bow_levels(cats, new):
    rows = []
    for cat in (c for c in cats if c["id"] // 100 == 1):
        for level in range(1, cat["max_level"] + 1):
            s = strength(cat, level) * (0.95 if new else 1.0)
            exp, coin = upgrade_cost(cat, level)
            control, pull_show = round(60 + 260 * s, 1), round(50 + 235 * s, 1)
            # pull_speed is the hand animator's playback speed (1 plays the draw clip as made); the shown
            # value is the stat bar's, drawn against MaxPullSpeed
            pull = round(PULL_SPEED[0] + (PULL_SPEED[1] - PULL_SPEED[0]) * s, 2)
            atk_add, rng = round(0.9 * s, 3), round(20 + 78 * s, 1)
            rows.append({"id": cat["id"] * 100 + level, "cate_id": cat["id"],
                         "controllability": control, "pull_speed": pull,
                         "controllability_show": control, "pull_speed_show": pull_show,
                         "exp_to_next": exp, "coin_to_next": coin,
                         "atk_add": atk_add, "atk_add_show": round(atk_add * 100, 1),
                         "range": rng, "range_show": rng})
    return rows


def arrow_levels(cats, new):
    rows = []
    for cat in (c for c in cats if c["id"] // 100 == 2):
        for level in range(1, cat["max_level"] + 1):
            s = strength(cat, level) * (0.95 if new else 1.0)
            exp, coin = upgrade_cost(cat, level)
            defend, bonus = round(10 + 140 * s, 1), round(5 * s, 2)
            atk, speed = round(20 + 78 * s, 1), round(30 + 68 * s, 1)
            rows.append({"id": cat["id"] * 100 + level, "cate_id": cat["id"],
                         "defend": defend, "bonus": bonus, "defend_show": defend, "bonus_show": bonus,
                         "exp_to_next": exp, "coin_to_next": coin,
                         "atk": atk, "atk_show": atk, "speed": speed, "speed_show": speed})
    return rows


def sight_levels(cats, new):
    rows = []
    for cat in (c for c in cats if c["id"] // 100 == 3):
        for level in range(1, cat["max_level"] + 1):
            s = strength(cat, level) * (0.95 if new else 1.0)
            exp, coin = upgrade_cost(cat, level)
            zoom, aim = round(20 + 75 * s, 1), round(30 + 118 * s, 1)
            rows.append({"id": cat["id"] * 100 + level, "cate_id": cat["id"],
                         "zoom": zoom, "aim_speed": aim, "zoom_show": zoom, "aim_speed_show": aim,
                         "exp_to_next": exp, "coin_to_next": coin,
                         # the sight shows the target distance from the rare ones up
                         "showDis": 1 if cat["quality"] >= 2 else 0})
    return rows


def global_config(new):
    return [{"max_atk_show": 100, "max_speed_show": 100, "MaxDefend": 155, "max_atk_add_show": 100,
             "max_range_show": 100, "MaxControl": 330, "MaxPullSpeed": 290, "MaxAimSpeed": 150,
             "MaxZoom": 100 if new else 95, "DistanceReduce": 0.8 if new else 1.0,
             "PercentReduce": 0.25 if new else 0.2}]


def matches():
    # The last three are the new arenas, shown once the server opens them.
    names = ["Meadow", "Forest", "Lakeside", "Canyon", "Castle", "Summit", "Harbour", "Temple", "Volcano"]
    rows = []
    for i, name in enumerate(names):
        lo, hi = i, i + 2
        rows.append({"id": i + 1, "name": "wifi_arena_%d" % (i + 1), "fee": [50, 150, 400, 1000, 2500, 6000, 10000, 15000, 20000][i],
                     "price": 0,
                     "speed_1": "%d,%d" % (lo, hi), "speed_2": "%d,%d" % (lo, hi + 1),
                     "speed_3": "%d,%d" % (lo + 1, hi + 1), "speed_4": "%d,%d" % (lo + 1, hi + 2),
                     "distance_1": 18 + 6 * i, "distance_2": 20 + 6 * i, "distance_3": 22 + 6 * i,
                     "distance_4": 25 + 6 * i,
                     "target": ";".join("%d,%s" % (t, 0 if t == 1 else round(0.4 + 0.2 * i, 1))
                                        for t in ([1, 2] if i < 2 else [1, 4, 6])),
                     "unlock_desc": "%s_unlock" % name.lower(), "unlock_num": i * 5})
    return rows


def stars():
    # 240 levels, 3 stars each; a box every 24 stars, three per stretch of the map's star bar
    return [{"id": i + 1, "star": 24 * (i + 1), "quality": i % 3 + 1} for i in range(30)]


# The forced-win opponent answers the player's results of a set (0 to 11, a time-out read as 0). Its grades
# stay within 0 to 11 (a grade outside lands on the centre) and its set total keeps below the player's
# wherever the player scored at least a few rings.
FIRST_SPREAD = 1


def first_answer(s):
    return min(10, max(1, s - 2))


def first_shoot():
    return [{"FirstShoot": s, "AiShoot": first_answer(s), "AiShootRandom": FIRST_SPREAD} for s in range(0, 12)]


def second_shoot():
    # CoShoot: the player's first and second result of the set, "a,b"
    return [{"CoShoot": "%d,%d" % (a, b),
             "AiShoot": min(11, max(0, a + b - 1 - (first_answer(a) + FIRST_SPREAD)))}
            for a in range(0, 12) for b in range(0, 12)]


def lucky():
    rewards = [(800, 200, 30), (800, 500, 20), (900, 5, 15), (900, 20, 5), (10102, 3, 12), (20102, 3, 10),
               (30102, 3, 6), (800, 2000, 2)]
    return [{"id": i + 1, "reward_id": r, "reward_num": n, "rewardWeight": w} for i, (r, n, w) in enumerate(rewards)]


def coins():
    packs = [(10, 1000, ""), (45, 5000, ""), (85, 10000, "hot"), (200, 25000, ""), (380, 50000, "best"),
             (720, 100000, "")]
    return [{"id": i + 1, "price": p, "real_num": n, "desc": d} for i, (p, n, d) in enumerate(packs)]


def cash():
    packs = [(0.99, 60, ""), (4.99, 330, ""), (9.99, 700, "hot"), (19.99, 1500, ""), (49.99, 4000, ""),
             (99.99, 8500, "hot")]
    rows = []
    for i, (p, n, hot) in enumerate(packs):
        sku = "varnholt.verararo.free.game.%s.cash.%d" % ("%s", n)
        rows.append({"id": i + 1, "price": p, "real_num": n, "android_id": sku % "android",
                     "ios_id": sku % "ios", "hot": hot, "product_name": "cash_pack_%d" % (i + 1),
                     "product_desc": "cash_pack_desc_%d" % (i + 1)})
    return rows


ANIMALS = [
    # id, name, prefab, kill points, hp, fly, frightened range, speeds, stand time, active range
    (1, "rabbit", "Rabbit", 10, 20, 0, 8, 1.2, 5.0, "2,4", "3,8"),
    (2, "fox", "Fox", 20, 40, 0, 10, 1.6, 6.0, "2,5", "4,10"),
    (3, "deer", "Deer", 30, 60, 0, 14, 1.4, 7.5, "3,6", "5,12"),
    (4, "boar", "Boar", 40, 120, 0, 9, 1.1, 5.5, "3,5", "4,9"),
    (5, "wolf", "Wolf", 50, 100, 0, 12, 1.8, 8.0, "1,3", "6,14"),
    (6, "bear", "Bear", 80, 260, 0, 7, 0.9, 4.5, "4,7", "3,7"),
    (7, "pheasant", "Pheasant", 35, 15, 1, 11, 1.0, 9.0, "2,4", "5,11"),
    (8, "duck", "Duck", 25, 15, 1, 10, 0.8, 8.5, "2,5", "4,10"),
]


def animals(new):
    rows = []
    for (aid, name, prefab, points, hp, fly, fright, normal, fast, stand, active) in ANIMALS:
        rows.append({"id": aid, "animalName": "animal_%s" % name, "prefabName": prefab,
                     "animalSkin": "%s_%s" % (name, "winter" if new else "summer"),
                     "killPoint": points + (5 if new else 0), "skip": fly == 1,
                     "frightenedRange": fright, "normalSpeed": normal, "frightenedSpeed": fast,
                     "standTime": stand, "attackIs": 1 if name in ("boar", "wolf", "bear") else 0,
                     "recoveryTime": 2.5, "hp": hp, "flyIs": fly, "activeRange": active,
                     "soundNormal": "%s_normal" % name, "soundFrightened": "%s_frightened" % name,
                     "soundDeath": "%s_death" % name})
    return rows


def layout(n, new):
    rnd = random.Random(100 + n * 2 + (1 if new else 0))
    ground = [a[0] for a in ANIMALS if a[5] == 0]
    fliers = [a[0] for a in ANIMALS if a[5] == 1]
    pool = ground[: 3 + n] + (fliers if n >= 2 else [])

    def point(radius):
        return {"x": round(rnd.uniform(-radius, radius), 2), "y": 0.0,
                "z": round(rnd.uniform(25, 25 + radius * 2), 2),
                "animals": sorted(rnd.sample(pool, k=min(3, len(pool))))}

    return {"name": "huntingScene_%d%s" % (n, "New" if new else ""), "id": n, "scene": "Hunting_%d" % n,
            "refreshSpeed": 6.0 - n - (0.5 if new else 0), "minAnimalNumber": 2 + n // 2,
            "maxAnimalNumber": 5 + n, "startPoints": [point(15) for _ in range(4)],
            "birthPoints": [point(30) for _ in range(6)],
            "escapePoints": [{"x": x, "y": 0.0, "z": z, "animals": []} for x, z in ((-35, 60), (35, 65), (0, 90))]}


def main():
    cats = categories()
    write(CONFIG, "category", cats)
    for suffix, new in (("", False), ("New", True)):
        write(CONFIG, "bow_level" + suffix, bow_levels(cats, new))
        write(CONFIG, "arrow_level" + suffix, arrow_levels(cats, new))
        write(CONFIG, "sight_level" + suffix, sight_levels(cats, new))
        write(CONFIG, "vx_globalConfig" + suffix, global_config(new))
        write(CONFIG, "huntAnimalConfig" + suffix, animals(new))
        for n in range(4):
            write(HUNTING, "huntingScene_%d%s" % (n, suffix), layout(n, new))
    write(CONFIG, "match_config", matches())
    write(CONFIG, "star", stars())
    write(CONFIG, "FirstShoot", first_shoot())
    write(CONFIG, "SecondShoot", second_shoot())
    write(CONFIG, "luckyconfig", lucky())
    write(CONFIG, "coinconfig", coins())
    write(CONFIG, "cashconfig", cash())


if __name__ == "__main__":
    main()
