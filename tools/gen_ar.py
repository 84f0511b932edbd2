#!/usr/bin/env python3
"""Writes the AR games' resources as object-tree data: the single-player controller prefab/gamelogic/ar (the
AR camera "arcamera" moved by the AR session, the balloon pool "qPool" and the arrow pool "aPool"), the
multi-player controller prefab/gamelogic/multiar, the balloon prefab/ar/qiqiu, the reborn effect
prefab/ar/reborn, the layouts of the windows ArSelect (prefab/ui/ArSelect), AR (prefab/ui/AR) and MultiAr
(prefab/ui/MultiAr) and the multi-player window's rows (prefab/ui/ar/ArRankCell, prefab/ui/ar/SingleTips).

Deterministic: run it again after changing the values below. The balloon is a sphere stretched upright with
its three score materials (blue, yellow, red, in the order the balloon reads them), an upright trigger
capsule that arrows pass through, and a burst effect; it is inactive as made, so its first score is drawn
when the game first shows it."""
import json
import os

from panel_images import slice_panels

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
BALLOON_RADIUS = 0.5
BALLOON_HEIGHT = 1.4
SCORE_COLOURS = [("qiqiu_blue", "#2f80ed"), ("qiqiu_yellow", "#f2c94c"), ("qiqiu_red", "#eb5757")]


def write(path, tree):
    full = os.path.join(ROOT, path + ".prefab")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(slice_panels(tree), out, indent=1)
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
                                                  {"type": "GrayEffect", "curShader": "Hidden/GrayScale"}]}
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


def group(name, children, active=True, position=(0, 0), size=(1000, 300)):
    node = {"name": name, "components": [rect(position, size)], "children": children}
    if not active:
        node["active"] = False
    return node


def multi_ar_window():
    """The multi-player AR window: the set-up steps in readyPanel, the match in gamePanel, the crosshair, the
    time-out banner and the rank list."""
    host = group("ServerScanObj", [
        text("waitScanDesc", (0, 200), (900, 160), "Scan the floor around you", 48),
        button("btnScan", (0, -100), (500, 160), "Scan"),
        text("ScanDesc", (0, 200), (900, 160), "Aim at the floor where you will play", 48),
        button("btnBuild", (0, -100), (500, 160), "Place", active=False),
        text("beginDesc", (0, 200), (900, 160), "Everyone can see the point now", 48),
        button("btnPlay", (0, -100), (500, 160), "Play", "common/btn_green", active=False),
        text("syncUsers", (0, -300), (300, 100), "0", 56)], active=False, size=(1000, 800))
    for child in host["children"]:
        if child["name"] in ("ScanDesc", "beginDesc"):
            child["active"] = False
    client = group("ClientScanObj", [
        group("ClientWaitScanObj", [text("waitHostBuild", (0, 0), (900, 200), "", 48)]),
        group("ClientScanDesc", [text("ClientScanDescTxt", (0, 0), (900, 200), "", 48)], active=False),
        group("ClientWaitBeginObj", [text("ClientWaitBeginTxt", (0, 0), (900, 200), "", 48)], active=False)],
        active=False, size=(1000, 800))
    ready = group("ReadyObj", [
        text("readyUsers", (0, 200), (300, 120), "0", 72),
        group("readyBottomBg", [button("btnReady", (0, 0), (500, 170), "Ready", "common/btn_green")],
              position=(0, -300), size=(1080, 260))], active=False, size=(1080, 900))
    return {"name": "MultiAr",
            "components": [{"type": "RectTransform", "stretch": True}, {"type": "CanvasGroup"},
                           {"type": "MultiArWindow", "windowLayer": "Normal"}],
            "children": [
                panel("readyPanel", [
                    group("waitConnectObj", [text("waitTxt", (0, 80), (900, 120), "Looking for nearby players", 52),
                                             text("users", (0, -80), (300, 120), "1", 72)]),
                    button("closeObj", (0, -700), (500, 160), "Quit"),
                    ready, host, client,
                    group("waitPlayObj", [text("BeginTimerTxt", (0, 0), (400, 300), "5", 200)], active=False)]),
                text("idTxt", (0, 880), (900, 100), "", 44),
                panel("gamePanel", [
                    text("timeTxt", (0, 820), (300, 120), "120", 80),
                    text("hitTxt", (-380, 820), (200, 120), "0", 64),
                    text("dieTxt", (380, 820), (200, 120), "0", 64),
                    {"name": "tipsFrame", "components": [rect((300, 500), (500, 400)), {"type": "LayoutGroup", "kind": "Vertical", "spacing": [0, 8]}]},
                    {"name": "killObj", "active": False,
                     "components": [rect((0, 300), (300, 300)),
                                    {"type": "Image", "sprite": "ar/kill_badge", "raycastTarget": False},
                                    {"type": "SkeletalAnimation2D",
                                     "animations": [{"name": "ui_ar_icon_shoot", "duration": 1.0}]}]},
                    group("waitReliveObj", [text("ReliveTimerTxt", (0, 0), (400, 200), "5", 140)], active=False),
                    button("btnRank", (420, 600), (180, 120), "Rank", "common/btn_green")], active=False),
                {"name": "zhunxing",
                 "components": [rect((-9999, -9999), (200, 200)),
                                {"type": "Image", "sprite": "battle/zhunxing", "raycastTarget": False},
                                {"type": "SkeletalAnimation2D",
                                 "animations": [{"name": "animation2", "duration": 0.6},
                                                {"name": "animation3", "duration": 1.2}]}]},
                panel("timeoutPanel", [{"name": "timeoutTrans",
                                        "components": [rect((0, 200), (1080, 260)),
                                                       {"type": "Image", "sprite": "battle/detail_bg",
                                                        "raycastTarget": False}],
                                        "children": [text("timeoutTxt", (0, 0), (900, 200), "Time up", 96)]}],
                      active=False),
                panel("resultPanel", [
                    {"name": "root", "components": [rect((0, 200), (900, 1000)),
                                                    {"type": "LayoutGroup", "kind": "Vertical", "spacing": [0, 10]}]},
                    button("btnCloseResult", (0, -650), (400, 150), "Close"),
                    button("btnBack", (0, -650), (400, 150), "Back", active=False)], active=False),
                button("btnClose", (-420, 820), (160, 160), "", "common/btn_close")]}


def rank_cell():
    return {"name": "ArRankCell",
            "components": [rect((0, 0), (900, 110)), {"type": "ArRankCell", "selfColor": "#ffd54fff"}],
            "children": [{"name": "selfBg", "active": False,
                          "components": [rect((0, 0), (900, 110)),
                                         {"type": "Image", "sprite": "battle/detail_bg", "raycastTarget": False}]},
                         text("rank", (-380, 0), (100, 100), "1", 52),
                         text("deviceName", (-80, 0), (460, 100), "", 44),
                         text("killTxt", (250, 0), (120, 100), "0", 52),
                         text("dieTxt", (380, 0), (120, 100), "0", 52)]}


def single_tips():
    return {"name": "SingleTips",
            "components": [rect((0, 0), (500, 80)),
                           {"type": "SingleTips", "myNameColor": "#ffd54fff", "leaveColor": "#b0b0b0ff"}],
            "children": [text("shooter", (-160, 0), (200, 80), "", 36),
                         {"name": "kill", "components": [rect((0, 0), (70, 70)),
                                                         {"type": "Image", "sprite": "ar/kill_icon",
                                                          "raycastTarget": False}]},
                         text("dest", (160, 0), (300, 80), "", 36)]}


def main():
    write("prefab/gamelogic/ar", controller())
    write("prefab/ar/qiqiu", balloon())
    write("prefab/gamelogic/multiar", multi_controller())
    write("prefab/ar/reborn", reborn())
    write("prefab/ui/ArSelect", ar_select())
    write("prefab/ui/AR", ar_window())
    write("prefab/ui/MultiAr", multi_ar_window())
    write("prefab/ui/ar/ArRankCell", rank_cell())
    write("prefab/ui/ar/SingleTips", single_tips())


if __name__ == "__main__":
    main()
