#!/usr/bin/env python3
"""Writes resources/config/meshStandIns.json: the primitive shapes a renderer draws for each named mesh.

Deterministic: run it again after changing the shapes below. Units are metres in the mesh's own space (the
renderer's transform scales them), +z forward, +y up. Shapes: cube 1 on a side, sphere 1 across, cylinder and
capsule 1 across and 2 tall along y, disc of radius 1 in the xy plane and 1 thick along z. A skinned mesh's
parts sit on one of its sub-mesh's bones ("bone", an index into that sub-mesh's bone list), so they follow
the bones as the hand draws and aims.

First person, the bow's grip bone "J" stands 0.4 m in front of the eye and the sight ("miaozhun") on the line
of sight, so the riser and limbs keep to the left of that line and never hide the target: the riser stands at
the left edge of the view and the bow and hand keep to its left quarter on a phone or a tablet."""
import json
import math
import os

SKIN = "#e0b090"
RISER_X = -0.13  # the riser beside the line of sight, at the left edge of the view


def part(shape, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), color=None, bone=None, alpha=None):
    p = {"shape": shape}
    if any(position):
        p["position"] = [round(v, 4) for v in position]
    if any(rotation):
        p["rotation"] = [round(v, 3) for v in rotation]
    if tuple(scale) != (1, 1, 1):
        p["scale"] = [round(v, 4) for v in scale]
    if color:
        p["color"] = color
    if bone:
        p["bone"] = bone
    if alpha is not None:
        p["alpha"] = alpha
    return p


def rod(a, b, width, shape="cylinder", **extra):
    """A cylinder (or capsule) from a to b: Euler (x, y, 0) turns the shape's +y axis to
    (sin x sin y, cos x, sin x cos y)."""
    centre = [(p + q) / 2 for p, q in zip(a, b)]
    d = [q - p for p, q in zip(a, b)]
    length = math.sqrt(sum(v * v for v in d))
    x = math.degrees(math.acos(max(-1.0, min(1.0, d[1] / length))))
    y = math.degrees(math.atan2(d[0], d[2])) if abs(d[0]) + abs(d[2]) > 1e-9 else 0
    return part(shape, centre, (x, y, 0), (width, length / 2, width), **extra)


def arrow():
    fletching = [part("cube", (0.012 * math.sin(math.radians(a)), 0.012 * math.cos(math.radians(a)), 0.06),
                      (0, 0, -a), (0.002, 0.022, 0.07), color="#d84315") for a in (0, 120, 240)]
    return [{"parts": [part("cylinder", (0, 0, 0.3), (90, 0, 0), (0.008, 0.32, 0.008)),
                       part("sphere", (0, 0, 0.62), scale=(0.014, 0.014, 0.05), color="#37474f")] + fletching}]


def sight_ring():
    radius, segments, thickness = 0.025, 20, 0.004
    ring = []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        ring.append(part("cube", (radius * math.cos(a), radius * math.sin(a), 0),
                         (0, 0, math.degrees(a)), (thickness, 2 * math.pi * radius / segments * 1.05, thickness)))
    bar = part("cube", ((RISER_X + 0.01 - radius) / 2, 0, 0), scale=(abs(RISER_X + 0.01 + radius), 0.006, 0.006))
    pin = part("sphere", scale=(0.005, 0.005, 0.005), color="#76ff03")
    return [{"parts": ring + [bar, pin]}]


def bow():
    """Sub-mesh 0 the riser and limbs, sub-mesh 1 the string, both on the grip bone."""
    limbs = [part("cube", (RISER_X, 0, 0), scale=(0.03, 0.34, 0.045))]
    points = []
    for i in range(7):
        t = i / 6
        points.append((0.17 + 0.5 * t, 0.07 * math.sin(math.pi * t) - 0.03 * t))  # (y, z) up the limb
    for sign in (1, -1):
        for (y0, z0), (y1, z1) in zip(points, points[1:]):
            limbs.append(rod((RISER_X, sign * y0, z0), (RISER_X, sign * y1, z1), 0.022))
    tip_y, tip_z = points[-1]
    string = [rod((RISER_X, -tip_y, tip_z), (RISER_X, tip_y, tip_z), 0.003)]
    return [{"parts": limbs}, {"parts": string}]


def bow_glow():
    return [{"parts": [part("capsule", (RISER_X, 0, 0.02), scale=(0.14, 0.75, 0.14), alpha=0.3)]}]


def hand():
    """Bones: the body, the drawing hand, the grip. The bow hand closes on the riser, its forearm reaching
    back and down to the body; the drawing hand sits at the cheek, inside the near plane when aiming."""
    grip = (RISER_X + 0.01, -0.02, 0)
    return [{"parts": [
        part("sphere", grip, scale=(0.045, 0.075, 0.05), bone=2),
        rod(grip, (RISER_X - 0.1, -0.32, -0.09), 0.045, "capsule", bone=2),  # stays beyond the near plane
        part("sphere", scale=(0.05, 0.06, 0.05), bone=1),
    ]}]


def archer(shirt):
    trousers, boots = "#37474f", "#4e342e"
    return [{"parts": [
        part("cylinder", (-0.1, 0.45, 0), scale=(0.14, 0.4, 0.14), color=trousers),
        part("cylinder", (0.1, 0.45, 0), scale=(0.14, 0.4, 0.14), color=trousers),
        part("cube", (-0.1, 0.04, 0.03), scale=(0.13, 0.08, 0.24), color=boots),
        part("cube", (0.1, 0.04, 0.03), scale=(0.13, 0.08, 0.24), color=boots),
        part("capsule", (0, 1.15, 0), scale=(0.38, 0.34, 0.24), color=shirt),
        part("sphere", (0, 1.64, 0), scale=(0.23, 0.26, 0.23), color=SKIN),
        part("sphere", (0, 1.72, -0.02), scale=(0.24, 0.14, 0.24), color="#3e2723"),
        # The bow arm reaches forward to the grip, the drawing arm across to the string.
        rod((0.2, 1.42, 0), (0.2, 1.48, 0.5), 0.08, "capsule", color=shirt),
        rod((-0.2, 1.42, 0.3), (0.2, 1.42, 0.3), 0.08, "capsule", color=shirt),
        part("capsule", (-0.2, 1.42, 0.15), (90, 0, 0), (0.08, 0.15, 0.08), color=shirt),
    ]}]


def main():
    table = {
        "arrow": arrow(),
        "sight_ring": sight_ring(),
        "gong_*": bow(),
        "bow_glow": bow_glow(),
        "hand": hand(),
        "frame_*": [{"parts": [part("cube")]}],
        "archer_body*": archer("#2e7d32"),
        "archer_body_0": archer("#ad1457"),
        "archer_body_1": archer("#1565c0"),
    }
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "config", "meshStandIns.json")
    rows = []
    for name in sorted(table):
        subs = []
        for sub in table[name]:
            parts = ",\n".join("    " + json.dumps(p, sort_keys=True) for p in sub["parts"])
            subs.append('  {"parts": [\n' + parts + "\n   ]}")
        rows.append(" " + json.dumps(name) + ": [\n" + ",\n".join(subs) + "\n ]")
    with open(out, "w") as f:
        f.write("{\n" + ",\n".join(rows) + "\n}\n")


if __name__ == "__main__":
    main()
