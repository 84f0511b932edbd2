#!/usr/bin/env python3
"""Writes the career scenery resources/prefab/cj/scene-N (and scene-1-old, and the career-only scene-11 to
scene-14 that add the level props) and the hunting content as
object-tree data: the hunting maps prefab/cj/huntingScene-N (one per hunting arena id), the shrubs at the
escape points (prefab/hunting/guanmu-1 and -2), the flags dead animals leave (prefab/hunting/flag_blue and
flag_red), the animal models prefab/animal/<prefabName> of the animal table with their coats' materials
HuntingSkin/<animal>_<season> and the hunting controller
prefab/gamelogic/HuntingGame; the duel-only arenas scene-0 and scene-5 to scene-9 (the arena ids of the
match table and the asymmetric arenas' scene ids beyond the career's four) and the duel controller
prefab/gamelogic/OneVsOneGame.

Deterministic: run it again after changing the themes below. Every level loads one scene, so each is a
handful of primitive shapes with no colliders: the shot only casts against the "Target" layer. The range runs
along +z from the shooting line at z 0; targets stand between 10 and 53 m, and a missed arrow flies on to at
most 66 m, so the backdrop stands beyond that. Duels load the career's scenery too, with their lanes at x -7
and 7 and the lanes' markers out to x 12.5, so the props keep to the sides beyond the markers (|x| of 13.5
and more), clear of the career's targets (|x| under 2.5) and distance bar (x under 5) as well, or stand
behind every target beyond the missed arrows' reach (z of 67 and more)."""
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

# (x, z, size) of the props, mirrored to both sides of the range; then those behind the targets, as they stand.
PROP_SPOTS = [(14, 8, 1.0), (16, 20, 1.3), (14, 32, 1.6), (15, 44, 1.2), (17, 56, 2.0)]
BACK_SPOTS = [(-10, 69, 1.8), (-3, 71, 2.0), (4, 68, 1.7), (11, 70, 1.9)]

# Duel-only arenas: the two lanes stand at x -7 and 7 with their markers out to x 12.5, so the props keep to
# |x| of 16 and more.
DUEL_THEMES = {
    "scene-0": ("#7cae4a", "#cdb98a", "#8ec3ea", "tree", ("#5d4037", "#388e3c")),
    "scene-5": ("#c2a878", "#a58b5c", "#f3d19c", "rock", ("#8d6e63", "#6d4c41")),
    "scene-6": ("#e9eef3", "#c5d0da", "#aac6e0", "pine", ("#4e342e", "#2e7d32")),
    "scene-7": ("#4a6b36", "#857259", "#e59866", "bush", ("#33691e", "#33691e")),
    "scene-8": ("#8fa7b3", "#b7a27a", "#7fa9c9", "rock", ("#607d8b", "#455a64")),
    "scene-9": ("#5b3a29", "#8a5a3c", "#d35400", "rock", ("#3e2723", "#bf360c")),
}
DUEL_PROP_SPOTS = [(16, 8, 1.2), (18, 22, 1.5), (17, 36, 1.4), (20, 50, 1.9), (22, 62, 2.2)]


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


def scene(name, theme=None, spots=PROP_SPOTS, lanes=(0,), back=BACK_SPOTS):
    ground, lane, backdrop, kind, colours = theme or THEMES[name]
    w, h, d = GROUND["size"]
    children = [shape("ground", "cube", ground, (0, -h / 2, GROUND["centre_z"]), (w, h, d))]
    for i, x in enumerate(lanes):
        children.append(shape("lane" if len(lanes) == 1 else "lane_%d" % (i + 1), "cube", lane, (x, 0.001, 30),
                              (6, 0.002, 64)))
    children.append(shape("backdrop", "cube", backdrop, (0, 10, BACKDROP_Z), (w, 20, 0.5), "Unlit/Color"))  # sky
    props = []
    for i, (x, z, size) in enumerate(spots):
        props.append(prop(kind, colours, "prop_%d" % (2 * i), -x, z, size))
        props.append(prop(kind, colours, "prop_%d" % (2 * i + 1), x, z + 3, size))
    for i, (x, z, size) in enumerate(back):
        props.append(prop(kind, colours, "prop_%d" % (2 * len(spots) + i), x, z, size))
    children.append(node("props", children=props))
    return node(name, children=children)


# Career-only scenery: a level that shows the level props loads scene-(N + 10), scene N's theme with the props
# added. Duels load scene-1 to scene-4 as well, and the props follow the career level's rules, so they never
# stand in those. The rack stands at the level's target distance (it moves there itself), its nine crates on
# the ground just behind the target; the gift sits at the side; the colour lights hang at the screen's right
# edge on their own canvas.
PROP_SCENE_OFFSET = 10
CRATE = "#a1887f"
GIFT = "#e91e63"
LIGHTS = [("red", "Red"), ("yellow", "Yellow"), ("blue", "Blue")]


def crate(i):
    return node("box_%d" % i, children=[shape("crate", "cube", CRATE, (0, 0.3, 0), (0.6, 0.6, 0.6))])


def light(colour, i):
    return node(colour, components=[
        {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
         "anchoredPosition": [-30, 120 - 120 * i], "sizeDelta": [96, 96]},
        {"type": "Image", "sprite": "battle/light_" + colour, "raycastTarget": False}])


def level_props():
    rack = node("jiazi", components=[{"type": "Jiazi", "boxs": ["box_%d" % i for i in range(9)]}],
                children=[crate(i) for i in range(9)])
    gift = shape("gift", "cube", GIFT, (6.5, 0.35, 12), (0.7, 0.7, 0.7))
    gift["components"].append({"type": "Gift"})
    switch = {"type": "ColorSwitch"}
    switch.update({field: colour for colour, field in LIGHTS})
    lights = node("colorSwitch", components=[
        {"type": "RectTransform", "stretch": True}, {"type": "Canvas", "sortingOrder": 5},
        {"type": "CanvasScaler", "mode": "ScaleWithScreenSize"}, switch],
        children=[light(colour, i) for i, (colour, _) in enumerate(LIGHTS)])
    return node("levelProps", children=[rack, gift, lights])


def prop_scene(n):
    tree = scene("scene-%d" % n)
    tree["name"] = "scene-%d" % (n + PROP_SCENE_OFFSET)
    tree["children"].append(level_props())
    return tree


# ---- Hunting. The hunters stand at x -5.6 and 5.6 near z 0 looking along +z; the layouts put animals between
# x -30 and 30 and z 25 and 85 and their escape shrubs at (-35, 60), (35, 65) and (0, 90), so the props keep
# to |x| of 40 and more and to z beyond 98. The props are the map's stopping volumes: an arrow that reaches one
# (within its 60 m) stays in it.
HUNT_GROUND = {"size": (100, 0.1, 140), "centre_z": 45}
HUNT_BACKDROP_Z = 112

# Hunting arena id: ground colour, backdrop colour, prop kind, prop colours.
HUNT_THEMES = {
    1: ("#5f9a3c", "#8fc1e8", "tree", ("#6b4226", "#2e7d32")),
    2: ("#c9a66b", "#f0c987", "rock", ("#8d6e63", "#6d4c41")),
    3: ("#7a9a5a", "#a9c7e2", "pine", ("#5d4037", "#1b5e20")),
    4: ("#e8edf2", "#b9cfe4", "pine", ("#5d4037", "#33691e")),
}
HUNT_SIDE_SPOTS = [(42, 10, 1.4), (44, 30, 1.8), (41, 52, 1.5), (45, 74, 2.0), (43, 94, 1.7)]
HUNT_BACK_SPOTS = [(-30, 100, 1.6), (-12, 104, 2.0), (8, 101, 1.5), (26, 106, 1.9)]


def stopping(prop_node, size):
    """The prop as a stopping volume of the hunting map: arrows that enter it stay there."""
    prop_node["components"] = [
        {"type": "BoxCollider", "size": [round(1.8 * size, 3), round(3.6 * size, 3), round(1.8 * size, 3)],
         "center": [0, round(1.8 * size, 3), 0], "isTrigger": True},
        {"type": "HuntingTrigger"},
    ]
    return prop_node


def hunting_map(n):
    ground, backdrop, kind, colours = HUNT_THEMES[n]
    w, h, d = HUNT_GROUND["size"]
    children = [
        shape("ground", "cube", ground, (0, -h / 2, HUNT_GROUND["centre_z"]), (w, h, d)),
        shape("backdrop", "cube", backdrop, (0, 12, HUNT_BACKDROP_Z), (w, 24, 0.5), "Unlit/Color"),
        shape("stand_1", "cube", "#8d6e63", (-5.6, 0.12, 0), (1.6, 0.24, 1.6)),
        shape("stand_2", "cube", "#8d6e63", (5.6, 0.12, 0), (1.6, 0.24, 1.6)),
    ]
    props = []
    for i, (x, z, size) in enumerate(HUNT_SIDE_SPOTS):
        props.append(stopping(prop(kind, colours, "prop_%d" % (2 * i), -x, z, size), size))
        props.append(stopping(prop(kind, colours, "prop_%d" % (2 * i + 1), x, z + 4, size), size))
    for i, (x, z, size) in enumerate(HUNT_BACK_SPOTS):
        props.append(stopping(prop(kind, colours, "prop_%d" % (2 * len(HUNT_SIDE_SPOTS) + i), x, z, size), size))
    children.append(node("props", children=props))
    return node("huntingScene-%d" % n, children=children)


def shrub(n):
    """An escape shrub: a low clump standing on the ground at its own origin."""
    if n == 1:
        parts = [shape("clump_%d" % i, "sphere", "#388e3c", (x, 0.6, z), (1.6, 1.2, 1.6))
                 for i, (x, z) in enumerate([(0, 0), (0.9, 0.3), (-0.8, 0.4)])]
    else:
        parts = [shape("clump_%d" % i, "sphere", "#827717", (x, 0.5, z), (1.4, 1.0, 1.4))
                 for i, (x, z) in enumerate([(0, 0), (1.0, -0.2), (-0.9, 0.2), (0.1, 0.9)])]
    return node("guanmu-%d" % n, children=parts)


def flag(colour_name, colour):
    return node("flag_" + colour_name, children=[
        shape("pole", "cylinder", "#5d4037", (0, 0.8, 0), (0.05, 0.8, 0.05)),
        shape("cloth", "cube", colour, (0.3, 1.35, 0), (0.55, 0.35, 0.02)),
    ])


# prefabName: body colour, accent colour, size (metres of body length), walking speed, flies.
ANIMAL_MODELS = {
    "Rabbit": ("#bcaaa4", "#efebe9", 0.45, 1.2, False),
    "Fox": ("#e65100", "#fff3e0", 0.8, 1.6, False),
    "Deer": ("#a1887f", "#efebe9", 1.6, 1.4, False),
    "Boar": ("#4e342e", "#8d6e63", 1.3, 1.1, False),
    "Wolf": ("#757575", "#e0e0e0", 1.2, 1.8, False),
    "Bear": ("#3e2723", "#5d4037", 2.0, 0.9, False),
    "Pheasant": ("#8d4a1f", "#1b5e20", 0.5, 1.0, True),
    "Duck": ("#6d4c41", "#2e7d32", 0.45, 0.8, True),
}
# Clip name: length in seconds, looping.
ANIMAL_CLIPS = [("idle", 2.0, True), ("walk", 1.0, True), ("run", 0.6, True), ("atk", 1.0, False),
                ("death", 1.5, False)]


def animal(prefab):
    """An animal: its body along +z, a trigger volume round it, a walking agent, a clip player with the five clips, the alarm sign
    "tanhao", the hit-point bar BloodCanvas/Slider, the sources "music" and "musicHit", and three aim points
    under "AIPoints" (head, body, rear) for the AI hunter."""
    main, accent, size, speed, flies = ANIMAL_MODELS[prefab]
    lift = 1.2 * size if flies else 0.0
    body_y = lift + 0.45 * size
    body = [skinned_shape("torso", "capsule", main, (0, body_y, 0), (0.45 * size, 0.3 * size, 0.5 * size)),
            shape("head", "sphere", accent, (0, body_y + 0.2 * size, 0.5 * size), (0.3 * size,) * 3)]
    if flies:
        body += [shape("wing_l", "cube", accent, (-0.35 * size, body_y, 0), (0.5 * size, 0.04, 0.3 * size)),
                 shape("wing_r", "cube", accent, (0.35 * size, body_y, 0), (0.5 * size, 0.04, 0.3 * size))]
    else:
        for i, (x, z) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)]):
            body.append(shape("leg_%d" % i, "cylinder", main, (0.15 * size * x, 0.15 * size, 0.3 * size * z),
                              (0.08 * size, 0.15 * size, 0.08 * size)))
    clips = [{"name": n, "length": length, "loop": loop} for n, length, loop in ANIMAL_CLIPS]
    top = body_y + 0.55 * size
    points = [node("point_%d" % i, position=[0, round(body_y + dy * size, 3), round(dz * size, 3)])
              for i, (dy, dz) in enumerate([(0.2, 0.5), (0.0, 0.0), (0.05, -0.4)])]
    return node(prefab, components=[
        {"type": "SphereCollider", "radius": round(0.6 * size, 3), "center": [0, round(body_y, 3), 0],
         "isTrigger": True},
        {"type": "NavAgent", "speed": speed, "stoppingDistance": 0.2, "updateRotation": True},
        {"type": "ClipPlayer", "clips": clips, "defaultClip": "idle"},
    ], children=[
        node("body", children=body),
        node("tanhao", active=False, position=[0, round(top + 0.3, 3), 0],
             children=[shape("mark", "capsule", "#d50000", (0, 0, 0), (0.08, 0.2, 0.08), "Unlit/Color")]),
        node("BloodCanvas", position=[0, round(top + 0.1, 3), 0],
             components=[{"type": "RectTransform", "sizeDelta": [100, 12]}],
             children=[node("Slider", components=[{"type": "RectTransform", "stretch": True},
                                                   {"type": "Slider", "min": 0, "max": 1, "value": 1}])]),
        node("music", components=[{"type": "AudioSource"}]),
        node("musicHit", components=[{"type": "AudioSource"}]),
        node("AIPoints", children=points),
    ])


def skinned_shape(name, mesh, colour, position, scale):
    """A part drawn by a skinned mesh without bones: the animal's coat, which its skin material recolours."""
    part = shape(name, mesh, colour, position, scale)
    part["components"][0]["type"] = "SkinnedMeshRenderer"
    return part


# The coat of each season: the summer coat is the model's own colour, the winter coat paler.
SEASONS = {"summer": 0.0, "winter": 0.55}


def blend_white(colour, amount):
    rgb = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(c + (255 - c) * amount) for c in rgb)


def skins():
    """The materials under HuntingSkin/ that the animal table names ("<animal>_<season>")."""
    out = {}
    for prefab, (main, _, _, _, _) in ANIMAL_MODELS.items():
        for season, paler in SEASONS.items():
            name = "%s_%s" % (prefab.lower(), season)
            out[name] = {"name": name, "shader": "Standard", "color": blend_white(main, paler)}
    return out


def write(folder, name, tree):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".prefab"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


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
    prefab = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "prefab")
    cj = os.path.join(prefab, "cj")
    for name in THEMES:
        write(cj, name, scene(name))
    for n in range(1, 5):
        write(cj, "scene-%d" % (n + PROP_SCENE_OFFSET), prop_scene(n))
    for n in HUNT_THEMES:
        write(cj, "huntingScene-%d" % n, hunting_map(n))
    for n in (1, 2):
        write(os.path.join(prefab, "hunting"), "guanmu-%d" % n, shrub(n))
    for colour_name, colour in (("blue", "#1565c0"), ("red", "#c62828")):
        write(os.path.join(prefab, "hunting"), "flag_" + colour_name, flag(colour_name, colour))
    for name in ANIMAL_MODELS:
        write(os.path.join(prefab, "animal"), name, animal(name))
    skin_folder = os.path.join(prefab, "..", "HuntingSkin")
    os.makedirs(skin_folder, exist_ok=True)
    for name, material in skins().items():
        with open(os.path.join(skin_folder, name + ".json"), "w") as f:
            json.dump(material, f, indent=1)
            f.write("\n")
    write(os.path.join(prefab, "gamelogic"), "HuntingGame",
          node("HuntingGame", components=[{"type": "HuntingGame"}]))
    for sex in ("0", "1", "null"):
        write(os.path.join(prefab, "hero"), "hero_" + sex, archer(sex))
    for name, theme in DUEL_THEMES.items():
        write(cj, name, scene(name, theme, DUEL_PROP_SPOTS, (-7, 7), ()))
    write(os.path.join(prefab, "gamelogic"), "OneVsOneGame",
          node("OneVsOneGame", components=[{"type": "OneVsOneGame"}]))


if __name__ == "__main__":
    main()
