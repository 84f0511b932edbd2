#!/usr/bin/env python3
"""Writes the target frames, surfaces and the drone under resources/prefab/Target/ as object-tree data.

Deterministic: run it again after changing the shapes below. Frames carry their mounts ("mount_N"), the
mover holder "rotate" and the way points "waypoint/wpN"; surfaces carry the ring face (a disc collider on the
"Target" layer) and their "center".

Frame roots stand at the eye height of the shot: the zoomed camera (y 1.71) looks through the sight centre
along +z, so a level's TargetHeight 0 puts the ring centre on the aim line."""
import json
import math
import os

FRAMES = ["Basic", "Sheep", "Deer", "Elephant", "Giraffe", "Bear", "Pig", "Wolf", "Rabbit", "Snow",
          "Flower", "ChineseKnot", "Star", "Circle", "SixPointStar", "Hourglass", "DoubleTS", "FiveSquareS",
          "CrossH", "DoubleTH", "FiveSquareH", "FiveStarH", "S", "Curve1", "Curve2", "Curve3", "Vertical",
          "VerticalCover", "CubeLRCover", "BarYeg", "TriangleYeg", "Windmill", "BarMove"]
TARGET_LAYER = 8
AIM_HEIGHT = 1.71  # y of the zoomed camera and of the sight centre it looks through
WINDMILL_MOUNTS = [(3, 0), (0, 1), (-3, 0), (0, -1)]


def node(name, **extra):
    n = {"name": name}
    n.update(extra)
    return n


def mesh(name, mesh_name, color, position=(0, 0, 0), scale=(1, 1, 1)):
    return node(name, position=list(position), scale=list(scale),
                components=[{"type": "MeshRenderer", "mesh": mesh_name,
                             "materials": [{"name": name + "_mat", "shader": "Standard", "color": color}]}])


def move_type(index):
    if index <= 9:
        return "Fix"
    if index <= 21:
        return "RepeatMove"
    if index <= 28:
        return "PingpongMove"
    return {"BarYeg": "FBYeg", "TriangleYeg": "LRYeg", "Windmill": "Rotate"}.get(FRAMES[index], "LRMove")


def way_points(index):
    """A closed path for repeat movers, an open one for ping-pong movers; its shape follows the frame kind."""
    count = 4 + index % 4
    radius = 1.2 + 0.1 * (index % 3)
    points = []
    for i in range(count):
        if move_type(index) == "PingpongMove":
            x, y = -2 + 4 * i / (count - 1), 0.6 * math.sin(i * math.pi / (count - 1) * (1 + index % 2))
        else:
            a = 2 * math.pi * i / count
            x, y = radius * math.cos(a), radius * math.sin(a)
        points.append(node("wp%d" % i, position=[round(x, 3), round(y, 3), 0]))
    return node("waypoint", children=points)


def mount(name, position=(0, 0, 0), walking=False):
    half = AIM_HEIGHT / 2  # the stand reaches from the mount down to the ground
    m = node(name, position=list(position), children=[mesh("stand", "cylinder", "#8b5a2b", (0, -half, 0.05),
                                                            (0.08, half, 0.08))])
    if walking:
        m["components"] = [{"type": "TargetSurface", "speed": 2}]
    return m


def frame(index):
    kind = FRAMES[index]
    children = [mesh("frame", "frame_" + kind.lower(), "#6b4226", (0, -1.2, 0.1), (1.2, 0.1, 0.2))]
    mt = move_type(index)
    if mt == "Fix":
        children.append(mount("mount_0"))
    elif mt in ("RepeatMove", "PingpongMove"):
        children.append(mount("mount_0", walking=18 <= index <= 21))
        children.append(way_points(index))
    else:
        rotate = node("rotate", children=[mesh("hub", "cylinder", "#444444", scale=(0.2, 0.2, 0.2))])
        if mt == "Rotate":
            rotate["components"] = [{"type": "TargetRotate"}]
            rotate["children"] += [mount("mount_%d" % i, (x, y, 0)) for i, (x, y) in enumerate(WINDMILL_MOUNTS)]
        else:
            if mt == "LRMove":
                rotate["components"] = [{"type": "TargetLRMove"}]
            else:
                rotate["components"] = [{"type": "TargetYeg", "CurrentYegType": "FB" if mt == "FBYeg" else "LR"}]
                if mt == "FBYeg":
                    rotate["rotation"] = [90, 0, 0]  # rocks about 90 degrees, as the mover expects
            rotate["children"].append(mount("mount_0"))
        children.append(rotate)
    return node("Target_" + kind, position=[0, AIM_HEIGHT, 0], components=[{"type": "Target"}],
                children=children)


# Surfaces 4-10 carry a breakable prop: name, mesh, colour, scale.
PROPS = {4: ("apple", "sphere", "#c0392b", (0.3, 0.3, 0.3)), 5: ("pineapple", "capsule", "#d4ac0d", (0.3, 0.5, 0.3)),
         6: ("watermelon", "sphere", "#1e8449", (0.5, 0.45, 0.5)), 7: ("goblet", "cylinder", "#f4d03f", (0.2, 0.4, 0.2)),
         8: ("bottle", "cylinder", "#117a65", (0.12, 0.5, 0.12)), 9: ("vase", "capsule", "#5d6d7e", (0.25, 0.5, 0.25)),
         10: ("plate", "disc", "#fdfefe", (0.5, 0.5, 0.05))}

RING_COLORS = ["#ffffff", "#ffffff", "#202020", "#202020", "#2a6fdb", "#2a6fdb", "#e03c31", "#e03c31",
               "#ffd700", "#ffd700"]


def surface(number):
    rings = [mesh("ring_%d" % (i + 1), "disc", RING_COLORS[i], (0, 0, -0.001 * i),
                  (0.82 * (10 - i) / 10, 0.82 * (10 - i) / 10, 0.01)) for i in range(10)]
    children = [node("center"),
                node("face", layer=TARGET_LAYER, components=[{"type": "DiscCollider", "radius": 0.82}],
                     children=rings)]
    comp = {"type": "TargetSurface"}
    prop = PROPS.get(number)
    if prop:  # a prop stands in front of the face; "chip" holds its pieces and is where the aim aid points
        piece = mesh(prop[0], prop[1], prop[2], scale=prop[3])
        if number in (6, 7):  # shown whole ("all") until struck, then swapped for its pieces
            children.append(node("all", position=[0, 0, -0.2], children=[mesh(prop[0], prop[1], prop[2],
                                                                              scale=prop[3])]))
            children.append(node("chip", position=[0, 0, -0.2], active=False, children=[piece]))
        else:
            children.append(node("chip", position=[0, 0, -0.2], children=[piece]))
    if number == 11:  # balloons: three colours to pick from
        comp.update({"mRed": {"name": "red", "color": "#e03c31"}, "mYellow": {"name": "yellow", "color": "#ffd700"},
                     "mBlue": {"name": "blue", "color": "#2a6fdb"}})
        children.append(node("chip", children=[mesh("qiqiu", "sphere", "#e03c31", scale=(0.8, 0.9, 0.8))]))
    return node("Surface_%d" % number, components=[comp], children=children)


def uav():
    return node("Uav", children=[mesh("body", "cube", "#333333", scale=(0.6, 0.15, 0.6))] +
                [mesh("rotor_%d" % i, "cylinder", "#999999", (x, 0.1, z), (0.3, 0.02, 0.3))
                 for i, (x, z) in enumerate([(0.4, 0.4), (-0.4, 0.4), (0.4, -0.4), (-0.4, -0.4)])])


def main():
    out = os.path.join(os.path.dirname(__file__), "..", "resources", "prefab", "Target")
    os.makedirs(out, exist_ok=True)
    items = [(FRAMES_NAME, frame(i)) for i, FRAMES_NAME in enumerate(["Target_" + f for f in FRAMES])]
    items += [("Surface_%d" % n, surface(n)) for n in range(1, 12)]
    items.append(("Uav", uav()))
    for name, data in items:
        with open(os.path.join(out, name + ".prefab"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
