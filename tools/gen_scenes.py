#!/usr/bin/env python3
"""Writes the career scenery resources/prefab/cj/scene-N (and scene-1-old) as object-tree data.

Deterministic: run it again after changing the themes below. Every level loads one scene, so each is a
handful of primitive shapes with no colliders: the shot only casts against the "Target" layer. The range runs
along +z from the shooting line at z 0; targets stand between 10 and 53 m, and a missed arrow flies on to at
most 66 m, so the backdrop stands beyond that. Props keep to the sides (|x| of 6 and more), clear of the
targets (|x| under 2.5) and the distance bar (x under 5)."""
import json
import os

GROUND = {"size": (80, 0.1, 110), "centre_z": 40}
BACKDROP_Z = 75

# name: ground colour, lane colour, backdrop colour, prop kind, prop colours (main, accent).
THEMES = {
    "scene-1": ("#5a9e3a", "#c8b27a", "#7fb2e0", "tree", ("#6b4226", "#2e7d32")),
    "scene-1-old": ("#6aa84f", "#d2b48c", "#9fc5e8", "bush", ("#38761d", "#38761d")),
    "scene-2": ("#d9b26f", "#b08850", "#f0c987", "cactus", ("#4f7942", "#4f7942")),
    "scene-3": ("#f2f5f8", "#c9d3dc", "#b9cfe4", "pine", ("#5d4037", "#1b5e20")),
    "scene-4": ("#3e5b2f", "#7a6a4f", "#e08a5a", "rock", ("#7d7d7d", "#5f5f5f")),
}

# (x, z, size) of the props, mirrored to both sides of the range.
PROP_SPOTS = [(7, 6, 1.0), (9, 18, 1.3), (12, 30, 1.6), (8, 42, 1.2), (14, 55, 2.0)]


def node(name, **extra):
    n = {"name": name}
    n.update(extra)
    return n


def shape(name, mesh, colour, position, scale, shader="Standard"):
    return node(name, position=[round(v, 3) for v in position], scale=[round(v, 3) for v in scale],
                components=[{"type": "MeshRenderer", "mesh": mesh,
                             "materials": [{"name": name + "_mat", "shader": shader, "color": colour}]}])


def prop(kind, colours, name, x, z, size):
    """One prop standing on the ground at (x, z); `size` scales it."""
    main, accent = colours
    if kind == "tree":
        parts = [shape("trunk", "cylinder", main, (0, 1.0 * size, 0), (0.25 * size, 1.0 * size, 0.25 * size)),
                 shape("crown", "sphere", accent, (0, 2.6 * size, 0), (1.6 * size, 1.6 * size, 1.6 * size))]
    elif kind == "pine":
        parts = [shape("trunk", "cylinder", main, (0, 0.6 * size, 0), (0.2 * size, 0.6 * size, 0.2 * size)),
                 shape("crown", "capsule", accent, (0, 2.4 * size, 0), (1.0 * size, 1.8 * size, 1.0 * size))]
    elif kind == "cactus":
        parts = [shape("stem", "capsule", main, (0, 1.2 * size, 0), (0.4 * size, 1.2 * size, 0.4 * size)),
                 shape("arm", "capsule", accent, (0.5 * size, 1.4 * size, 0),
                       (0.25 * size, 0.5 * size, 0.25 * size))]
    elif kind == "bush":
        parts = [shape("bush", "sphere", main, (0, 0.5 * size, 0), (1.2 * size, 1.0 * size, 1.2 * size))]
    else:  # rock
        parts = [shape("rock", "sphere", main, (0, 0.4 * size, 0), (1.4 * size, 0.8 * size, 1.1 * size)),
                 shape("pebble", "sphere", accent, (0.9 * size, 0.2 * size, 0.3 * size),
                       (0.5 * size, 0.4 * size, 0.5 * size))]
    return node(name, position=[x, 0, z], children=parts)


def scene(name):
    ground, lane, backdrop, kind, colours = THEMES[name]
    w, h, d = GROUND["size"]
    children = [
        shape("ground", "cube", ground, (0, -h / 2, GROUND["centre_z"]), (w, h, d)),
        shape("lane", "cube", lane, (0, 0.001, 30), (6, 0.002, 64)),
        shape("backdrop", "cube", backdrop, (0, 10, BACKDROP_Z), (w, 20, 0.5), "Unlit/Color"),  # the far sky
    ]
    props = []
    for i, (x, z, size) in enumerate(PROP_SPOTS):
        props.append(prop(kind, colours, "prop_%d" % (2 * i), -x, z, size))
        props.append(prop(kind, colours, "prop_%d" % (2 * i + 1), x, z + 3, size))
    children.append(node("props", children=props))
    return node(name, children=children)


def archer(sex):
    """The full-body archer of a player's sex ("0", "1", or "null" for a record that never said): a body and
    the bones the dressing needs (the arrow's, the sight's, the bow effect's root)."""
    body = "archer_body" if sex == "null" else "archer_body_" + sex
    bones = [node("body", components=[{"type": "MeshRenderer", "mesh": body, "materials": [{"name": body}]}])]
    bones += [node(name, position=position) for name, position in
              (("xian", [0.2, 1.4, 0.3]), ("miaozhun", [0.2, 1.5, 0.5]), ("effRoot", [0.2, 1.4, 0.5]))]
    return node("hero_" + sex, components=[{"type": "CombineHero", "effRoot": "Bip/effRoot"}],
                children=[node("Bip", children=bones)])


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "prefab", "cj")
    os.makedirs(out, exist_ok=True)
    for name in THEMES:
        with open(os.path.join(out, name + ".prefab"), "w") as f:
            json.dump(scene(name), f, indent=1)
            f.write("\n")
    heroes = os.path.join(out, "..", "hero")
    for sex in ("0", "1", "null"):
        with open(os.path.join(heroes, "hero_" + sex + ".prefab"), "w") as f:
            json.dump(archer(sex), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
