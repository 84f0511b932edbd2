#!/usr/bin/env python3
"""Writes the nation choice window resources/prefab/ui/Flag.prefab from the flag list below; gen_sprites.py
takes the same list for the flag pictures ("game_flag/<code>"). A cell is named by its code and shows the
picture of that code; the Taiwan cell ("TW") carries the "TPE" overlay. Deterministic: run it again after
changing the list."""
import colorsys
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

# The nations offered, in grid order (five a row).
FLAGS = ["US", "CN", "TW", "HK", "MO", "JP", "KR", "GB", "DE", "FR",
         "IT", "ES", "PT", "NL", "BE", "SE", "NO", "PL", "UA", "RU",
         "TR", "SA", "AE", "EG", "ZA", "NG", "IN", "ID", "TH", "VN",
         "PH", "MY", "SG", "AU", "CA", "MX", "BR", "AR", "CL", "CO"]
COLUMNS = 5
CELL = [150, 100]
SPACING = [24, 24]
FLAG_SIZE = [120, 80]


def flag_colour(index):
    """One hue per flag, spread round the colour wheel, so neighbouring cells differ."""
    r, g, b = colorsys.hsv_to_rgb((index * 0.381966) % 1.0, 0.55, 0.85)
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def rect(position=None, size=None, **extra):
    fields = {"type": "RectTransform"}
    if position:
        fields["anchoredPosition"] = position
    if size:
        fields["sizeDelta"] = size
    fields.update(extra)
    return fields


def text(value, size, colour="#5a3a1eff"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "color": colour,
            "raycastTarget": False}


def cell(code):
    children = [{"name": "frame", "active": False,
                 "components": [dict(rect(size=[CELL[0] + 12, CELL[1] + 12]), decoration=True),
                                {"type": "Image", "sprite": "common/flag_frame", "imageType": "Sliced",
                                 "raycastTarget": False}]}]
    if code == "TW":
        children.append({"name": "TPEFlag", "active": False,
                         "components": [rect(size=CELL),
                                        {"type": "Image", "sprite": "game_flag/TPE", "raycastTarget": False}]})
    return {"name": code,
            "components": [rect(size=CELL), {"type": "Image", "sprite": "game_flag/" + code}, {"type": "Button"},
                           {"type": "SingleFlag"}],
            "children": children}


def window():
    rows = (len(FLAGS) + COLUMNS - 1) // COLUMNS
    grid = [COLUMNS * CELL[0] + (COLUMNS - 1) * SPACING[0], rows * CELL[1] + (rows - 1) * SPACING[1]]
    return {
        "name": "Flag",
        "components": [rect(stretch=True), {"type": "CanvasGroup"}, {"type": "FlagWindow", "windowLayer": "Pop"}],
        "children": [
            {"name": "Bg",
             "components": [rect(size=[980, 1560]), {"type": "Image", "sprite": "common/tips_bg",
                                                     "imageType": "Sliced"}],
             "children": [
                 {"name": "title", "components": [rect([0, 700], [800, 90]), text("Choose your flag", 56)]},
                 {"name": "flag", "active": False,
                  "components": [rect([0, 540], [240, 160]), {"type": "Image", "raycastTarget": False}]},
                 {"name": "root",
                  "components": [rect([0, -40], grid),
                                 {"type": "LayoutGroup", "kind": "Grid", "cellSize": CELL, "spacing": SPACING,
                                  "childAlignment": "UpperCenter"}],
                  "children": [cell(code) for code in FLAGS]},
                 {"name": "btnChoose",
                  "components": [rect([0, -650], [360, 120]), {"type": "Image", "sprite": "common/btn_green"},
                                 {"type": "Button"}],
                  "children": [{"name": "btnChooseTxt",
                                "components": [rect(size=[360, 120]), text("Choose", 44, "#ffffffff")]}]},
             ]},
            {"name": "btnClose",
             "components": [dict(rect([440, 730], [110, 110]), decoration="Bg"),
                            {"type": "Image", "sprite": "common/btn_close"},
                            {"type": "Button"}]},
        ],
    }


def main():
    with open(os.path.join(ROOT, "prefab", "ui", "Flag.prefab"), "w") as f:
        json.dump(window(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
