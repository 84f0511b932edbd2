#!/usr/bin/env python3
"""Writes the two faces of every arena cell: the cell template resources/prefab/ui/EntryCell.prefab and the
cells laid out in the home window's chooser (resources/UIWindow/HomeWindow.prefab, every node carrying a
SingleEntry), changed in place. The picture face gets arena 1's scene picture ("picture/sceneImg", over the
arena picture and hidden until a cell shows arena 1) and the button that turns the cells to their rewards
("picture/btnReward"); the reward face (its box pictures with their card counts "card0".."card3", the ladder
line "ladder" and the button back "btnBack") is replaced whole and starts hidden. The chooser's cells then
get every part of the template they lack (its picture, name, prize, lock and video parts), in the
template's order; what a chooser cell has of its own (its label, its hunting switch) is kept.
Deterministic: run it again after changing the layout below."""
import copy
import json
import os

from gen_equip_panels import HOME, ROOT, WHITE, button, image, node, text
from panel_images import slice_panels

CELL = os.path.join(ROOT, "prefab", "ui", "EntryCell.prefab")
CARDS = 4  # reward labels of a cell: one per box level
FACE_BUTTON = ((250, 480), (180, 90))  # top-right corner of the 720 x 1100 cell


def face_button(name, label):
    position, size = FACE_BUTTON
    return button(name, position, size, label, "common/btn_orange")


def reward_face():
    boxes = []
    for i in range(CARDS):
        x = -255 + 170 * i
        boxes.append(image("box%d" % i, (x, 60), (130, 130), "chest/box_%d" % (i + 1)))
        boxes.append(text("card%d" % i, (x, -40), (150, 60), "", 36, WHITE))
    ladder = text("ladder", (0, -160), (660, 60), "", 30, "#7fff7fff")
    ladder["active"] = False
    return node("reward", [{"type": "RectTransform", "stretch": True}, {"type": "CanvasGroup", "alpha": 0}],
                [text("Label", (0, 300), (600, 120), "Rewards", 60, "#f1c40fff")] + boxes +
                [ladder, face_button("btnBack", "Back")], active=False)


def scene_image():
    return image("sceneImg", (0, 40), (600, 300), active=False)


def put_after(children, after, new):
    """Replaces the child of the same name, or inserts `new` just after the child named `after`."""
    names = [c.get("name") for c in children]
    if new["name"] in names:
        children[names.index(new["name"])] = new
    else:
        children.insert(names.index(after) + 1 if after in names else len(children), new)


def put(children, new):
    """Replaces the child of the same name, or appends `new`."""
    for i, child in enumerate(children):
        if child.get("name") == new["name"]:
            children[i] = new
            return
    children.append(new)


def dress(cell):
    faces = {c["name"]: c for c in cell["children"]}
    if "picture" not in faces or "reward" not in faces:
        raise SystemExit("arena cell %s has no picture or reward face" % cell["name"])
    put_after(faces["picture"].setdefault("children", []), "entryImg", scene_image())
    put(faces["picture"].setdefault("children", []), face_button("btnReward", "Rewards"))
    put(cell["children"], reward_face())


def cells(tree):
    if any(c.get("type") == "SingleEntry" for c in tree.get("components", [])):
        yield tree
    for child in tree.get("children", []):
        yield from cells(child)


def complete(have, model):
    """Adds to `have` the components (by type) and children (by name) of `model` it lacks, recursively;
    the children come in the model's order, followed by those of `have` the model does not name."""
    types = {c["type"] for c in have.get("components", [])}
    for component in model.get("components", []):
        if component["type"] not in types:
            have.setdefault("components", []).append(copy.deepcopy(component))
    if not model.get("children"):
        return
    own = {c["name"]: c for c in have.get("children", [])}
    children = []
    for child in model["children"]:
        if child["name"] in own:
            complete(own[child["name"]], child)
            children.append(own.pop(child["name"]))
        else:
            children.append(copy.deepcopy(child))
    have["children"] = children + [c for c in have.get("children", []) if c["name"] in own]


def rewrite(path, model=None):
    with open(path) as f:
        tree = json.load(f)
    found = list(cells(tree))
    if not found:
        raise SystemExit(path + " has no arena cell")
    for cell in found:
        dress(cell)
        if model is not None:
            complete(cell, model)
    with open(path, "w") as f:
        json.dump(slice_panels(tree), f, indent=1)
        f.write("\n")


def main():
    rewrite(CELL)
    with open(CELL) as f:
        rewrite(HOME, json.load(f))


if __name__ == "__main__":
    main()
