#!/usr/bin/env python3
"""Writes the shot arrows resources/prefab/arrow/arrow_201 .. arrow_223 as object-tree data.

Deterministic: run it again after changing the table below. Each arrow is the shared "arrow" mesh in its
tier's colour with the child "head" at its tip, 0.6 ahead of its origin: the flight stops and sticks the arrow
by that child, and the shot camera follows it. It also carries the impact sound the arrow plays when it sticks
and a small trigger ball at the tip, moved by script, that breakable props see in flight."""
import json
import os

FIRST, LAST = 201, 223
HEAD = [0, 0, 0.6]
TIP_RADIUS = 0.05
IMPACT_CLIP = "music/arrow_hit"
TIERS = [(211, "#b0b0b0"), (218, "#4a90d9"), (222, "#a050d0"), (223, "#e0a020")]  # last id, colour


def colour(arrow_id):
    for last, tint in TIERS:
        if arrow_id <= last:
            return tint
    raise ValueError(arrow_id)


def arrow(arrow_id):
    name = "arrow_%d" % arrow_id
    return {
        "name": name,
        "components": [{"type": "MeshRenderer", "mesh": "arrow",
                        "materials": [{"name": name, "color": colour(arrow_id)}]},
                       {"type": "AudioSource", "clip": IMPACT_CLIP},
                       {"type": "SphereCollider", "radius": TIP_RADIUS, "center": HEAD, "isTrigger": True,
                        "triggerMover": True}],
        "children": [{"name": "head", "position": HEAD}],
    }


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "prefab", "arrow")
    for arrow_id in range(FIRST, LAST + 1):
        with open(os.path.join(root, "arrow_%d.prefab" % arrow_id), "w") as out:
            json.dump(arrow(arrow_id), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
