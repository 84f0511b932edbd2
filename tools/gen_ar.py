#!/usr/bin/env python3
"""Writes the AR games' resources as object-tree data: the single-player controller prefab/gamelogic/ar (the
AR camera "arcamera" moved by the AR session, the balloon pool "qPool" and the arrow pool "aPool"), the
multi-player controller prefab/gamelogic/multiar, the balloon prefab/ar/qiqiu, the reborn effect
prefab/ar/reborn and the layouts of the windows ArSelect (prefab/ui/ArSelect) and AR (prefab/ui/AR).

Deterministic: run it again after changing the values below. The balloon is a sphere stretched upright with
its three score materials (blue, yellow, red, in the order the balloon reads them), an upright trigger
capsule that arrows pass through, and a burst effect; it is inactive as made, so its first score is drawn
when the game first shows it."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
BALLOON_RADIUS = 0.5
BALLOON_HEIGHT = 1.4
SCORE_COLOURS = [("qiqiu_blue", "#2f80ed"), ("qiqiu_yellow", "#f2c94c"), ("qiqiu_red", "#eb5757")]


def write(path, tree):
    full = os.path.join(ROOT, path + ".prefab")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(tree, out, indent=1)
        out.write("\n")


def rect(position=(0, 0), size=(100, 100), **extra):
    r = {"type": "RectTransform", "anchoredPosition": list(position), "sizeDelta": list(size)}
    r.update(extra)
    return r


def text(name, position, size, words, font=56, colour="#ffffffff"):
    return {"name": name, "components": [rect(position, size),
                                         {"type": "Text", "fontSize": font, "alignment": "MiddleCenter",
                                          "color": colour, "raycastTarget": False, "text": words}]}


def button(name, position, size, words, sprite="common/btn_orange", active=True):
    node = {"name": name, "components": [rect(position, size), {"type": "Image", "sprite": sprite,
                                                                 "imageType": "Sliced"}, {"type": "Button"}],
            "children": [text(name + "Txt", (0, 0), size, words, 52)]}
    if not active:
        node["active"] = False
    return node


def panel(name, children, active=True):
    node = {"name": name, "components": [{"type": "RectTransform", "stretch": True}], "children": children}
    if not active:
        node["active"] = False
    return node


def controller():
    return {"name": "ar", "components": [{"type": "ARGame"}],
            "children": [{"name": "arcamera", "components": [{"type": "Camera", "fieldOfView": 60},
                                                             {"type": "ArSessionCamera"}]},
                         {"name": "qPool", "components": [{"type": "QiqiuPool"}]},
                         {"name": "aPool", "components": [{"type": "ArrowPool"}]}]}


def multi_controller():
    """The multi-player controller: the AR camera under its session origin (with the grey effect), the holder
    of the peers' objects and the local arrow pool."""
    camera = {"name": "AR Camera", "components": [{"type": "Camera", "fieldOfView": 60}, {"type": "ArSessionCamera"},
                                                  {"type": "GrayEffect"}]}
    return {"name": "multiar", "components": [{"type": "ARWorldMapController"}],
            "children": [{"name": "AR Session Origin", "children": [camera]},
                         {"name": "root"},
                         {"name": "aPool", "components": [{"type": "ArrowPool"}]}]}


def reborn():
    """The effect a player's bow shows when it comes back: a short burst, at rest until played."""
    return {"name": "reborn",
            "components": [{"type": "ParticleSystem", "duration": 1, "startLifetime": 0.6, "loop": False,
                            "playOnAwake": False}]}


def balloon():
    return {"name": "qiqiu", "active": False,
            "components": [{"type": "Qiqiu"},
                           {"type": "CapsuleCollider", "radius": BALLOON_RADIUS, "height": BALLOON_HEIGHT,
                            "direction": 1, "isTrigger": True}],
            "children": [{"name": "render", "scale": [0.8, 1.0, 0.8],
                          "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                          "materials": [{"name": n, "color": c} for n, c in SCORE_COLOURS]}]},
                         {"name": "eff", "active": False,
                          "components": [{"type": "ParticleSystem", "duration": 1, "startLifetime": 0.5,
                                          "loop": False, "playOnAwake": False}]}]}


def ar_select():
    return {"name": "ArSelect",
            "components": [{"type": "RectTransform", "stretch": True}, {"type": "Image", "sprite": "bg/bg_match"},
                           {"type": "CanvasGroup"}, {"type": "ArSelectWindow", "windowLayer": "Normal"}],
            "children": [text("titleTxt", (0, 600), (900, 140), "AR", 96),
                         button("singleBtn", (0, 150), (600, 180), "Single Player"),
                         button("multiBtn", (0, -100), (600, 180), "Multiplayer", "common/btn_green"),
                         button("backBtn", (-420, 820), (160, 160), "", "common/btn_close")]}


def ar_window():
    return {"name": "AR",
            "components": [{"type": "RectTransform", "stretch": True}, {"type": "CanvasGroup"},
                           {"type": "ARWindow", "windowLayer": "Normal"}],
            "children": [
                panel("readyPanel", [{"name": "guideObj", "components": [rect((0, -200), (600, 400))],
                                      "children": [{"name": "guidePhone",
                                                    "components": [rect((0, 0), (120, 220)),
                                                                   {"type": "Image", "sprite": "ar/guide_phone",
                                                                    "raycastTarget": False}]}]}]),
                button("btnStart", (0, -600), (500, 170), "Play", active=False),
                panel("gamePanel", [text("timeTxt", (0, 820), (300, 120), "60", 80),
                                    text("scoreTxt", (380, 820), (260, 120), "0", 72),
                                    {"name": "scoreImg", "active": False,
                                     "components": [rect((0, 4), (128, 128)),
                                                    {"type": "Image", "sprite": "ar/score_1",
                                                     "raycastTarget": False}]}], active=False),
                panel("resultPanel", [text("resultTitleTxt", (0, 300), (800, 120), "Score", 72),
                                      text("resultScoreTxt", (0, 120), (800, 200), "0", 140),
                                      button("btnReplay", (-220, -300), (380, 150), "Replay", "common/btn_green"),
                                      button("btnBack", (220, -300), (380, 150), "Back")], active=False),
                button("btnClose", (-420, 820), (160, 160), "", "common/btn_close"),
                {"name": "tipsFrame", "components": [rect((0, 400), (900, 200)),
                                                     {"type": "Image", "sprite": "common/tips_bg",
                                                      "imageType": "Sliced", "raycastTarget": False}],
                 "children": [text("tips", (0, 0), (860, 180), "", 44)]},
                {"name": "zhunxing",
                 "components": [rect((-9999, -9999), (200, 200)),
                                {"type": "Image", "sprite": "battle/zhunxing", "raycastTarget": False},
                                {"type": "SkeletalAnimation2D",
                                 "animations": [{"name": "animation2", "duration": 0.6},
                                                {"name": "animation3", "duration": 1.2}]}]}]}


def main():
    write("prefab/gamelogic/ar", controller())
    write("prefab/ar/qiqiu", balloon())
    write("prefab/gamelogic/multiar", multi_controller())
    write("prefab/ar/reborn", reborn())
    write("prefab/ui/ArSelect", ar_select())
    write("prefab/ui/AR", ar_window())


if __name__ == "__main__":
    main()
