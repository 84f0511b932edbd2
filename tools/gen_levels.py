#!/usr/bin/env python3
"""Writes the 240 built-in career levels to resources/levels/level_N.json.

Deterministic: the same script always writes the same files. Difficulty rises with the level number:
longer distances, stronger wind, moving frames, harder tasks and, later, two targets. Every frame kind,
target type and surface type of the target table appears at least once.

Usage: tools/gen_levels.py [output folder]   (default: resources/levels beside this script's repository)
"""
import json
import os
import random
import sys

LEVELS = 240

# Frame kinds by movement, in the order they are introduced (easiest first).
FIXED = ["Basic", "Sheep", "Deer", "Elephant", "Giraffe", "Bear", "Pig", "Wolf", "Rabbit", "Snow"]
WALK = ["Flower", "ChineseKnot", "Star", "Circle", "SixPointStar", "Hourglass", "DoubleTS", "FiveSquareS",
        "CrossH", "DoubleTH", "FiveSquareH", "FiveStarH"]
PINGPONG = ["S", "Curve1", "Curve2", "Curve3", "Vertical", "VerticalCover", "CubeLRCover"]
ROCK = ["BarYeg", "TriangleYeg"]      # degrees per second
SPIN = ["Windmill"]                   # degrees per second
SLIDE = ["BarMove"]                   # units per second
ALL_FRAMES = FIXED + WALK + PINGPONG + ROCK + SPIN + SLIDE
assert len(ALL_FRAMES) == 33

PROPS = ["Apple", "Pineapple", "Watermelon", "Goblet", "Bottle", "Vase", "Plate"]

# The 15th level of every block of 20 plays in its scene's variant with the level props (crate rack, gift,
# colour lights): scene id + 10 (tools/gen_scenes.py).
PROP_LEVEL, PROP_SCENE_OFFSET = 15, 10

# Frames introduced one by one from level 11, every third level, so a new kind is a level's theme.
INTRO_START, INTRO_STEP = 11, 3
INTRO = {INTRO_START + i * INTRO_STEP: frame for i, frame in enumerate(ALL_FRAMES[1:])}


def r1(x):
    return round(x, 1)


def move_speed(frame, d, rng):
    if frame in FIXED:
        return 0.0
    if frame in ROCK or frame in SPIN:
        return r1(20 + 70 * d + rng.uniform(0, 10))
    return r1(0.6 + 2.4 * d + rng.uniform(0, 0.3))


def surface_for(n, frame, rng):
    """Surface kind by level: plain rings early, thick and special rings later, props on every 7th level."""
    if n <= 20:
        return "Basic"
    if n % 7 == 0:
        return PROPS[(n // 7) % len(PROPS)]
    if n > 120 and n % 5 == 0:
        return "Special"
    if n > 60 and n % 4 == 0:
        return "Thick"
    return "Basic"


def target(n, frame, d, rng, distance):
    surface = surface_for(n, frame, rng)
    ttype = "Basic"
    if n >= 45 and n % 11 == 0:
        ttype, surface = "Balloon", "Balloon"
    elif n >= 90 and n % 13 == 0:
        ttype = "Uav"
    spread = 2.5 * d
    return {
        "TargetType": ttype,
        "FrameType": frame,
        "TargetSurfaceType": surface,
        "TargetDistance": distance,
        "TargetOffset": r1(rng.uniform(-spread, spread)),
        "targetMoveSpeed": move_speed(frame, d, rng),
        "TargetHeight": 0.0,
        "IsHitRefresh": n % 3 != 0,
    }


def frame_for(n, rng, themed=True):
    if n <= 10:
        return "Basic"
    if themed and n in INTRO:
        return INTRO[n]
    last_intro = max(k for k in INTRO if k <= n) if n >= INTRO_START else INTRO_START
    known = ALL_FRAMES[: ALL_FRAMES.index(INTRO[last_intro]) + 1]
    # Later levels favour the moving kinds.
    moving = [f for f in known if f not in FIXED]
    if moving and rng.random() < min(0.85, 0.2 + n / 240):
        return rng.choice(moving)
    return rng.choice(known)


def level(n):
    rng = random.Random(7919 * n)
    d = (n - 1) / (LEVELS - 1)
    distance = round((10 + 40 * d) * 2) / 2
    frame = frame_for(n, rng)
    targets = [target(n, frame, d, rng, distance)]
    # From level 100 every third level has a second target; some of those hide the first one.
    if n >= 100 and n % 3 == 1:
        second = target(n, frame_for(n, rng, themed=False), d, rng, r1(distance + rng.uniform(-3, 3)))
        if n % 6 == 1:
            targets[0]["TargetType"] = "Invisible"
        targets.append(second)
    arrows = 5 + len(targets) - 1 + (1 if n > 150 else 0)
    wind_min = 0.0 if n <= 5 else r1(3.5 * d)
    wind_max = 0.0 if n <= 5 else r1(wind_min + 1 + 5 * d)
    first = targets[0]
    return {
        "levelId": n,
        "unlockStar": int(2.2 * (n - 1)) if n % 20 == 0 else 0,
        "sceneId": (n - 1) // 20 % 4 + 1 + (PROP_SCENE_OFFSET if n % 20 == PROP_LEVEL else 0),
        "hitChance": arrows,
        "WindMin": wind_min,
        "WindMax": wind_max,
        "taskOneScore": int(arrows * 10 * (0.55 + 0.35 * d)),
        "taskTwoType": 2 if n <= 80 else 3,
        "taskTwoNum": 1 + int(2 * d),
        "taskThreeType": 3 if n <= 40 else 4,
        "taskThreeNum": 1 + int(d * 1.99),
        "targetInfoList": targets,
        "TargetType": first["TargetType"],
        "TargetDistance": first["TargetDistance"],
        "TargetOffset": first["TargetOffset"],
        "targetMoveSpeed": first["targetMoveSpeed"],
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "levels")
    os.makedirs(out, exist_ok=True)
    levels = [level(n) for n in range(1, LEVELS + 1)]
    used = {(k, t[k]) for lv in levels for t in lv["targetInfoList"]
            for k in ("FrameType", "TargetType", "TargetSurfaceType")}
    missing = [f for f in ALL_FRAMES if ("FrameType", f) not in used]
    missing += [t for t in ("Basic", "Uav", "Balloon", "Invisible") if ("TargetType", t) not in used]
    missing += [s for s in ["Basic", "Thick", "Special"] + PROPS + ["Balloon"] if ("TargetSurfaceType", s) not in used]
    if missing:
        sys.exit("gen_levels: kinds never used: " + ", ".join(missing))
    for lv in levels:
        with open(os.path.join(out, "level_%d.json" % lv["levelId"]), "w", encoding="utf-8") as f:
            json.dump(lv, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
