#!/usr/bin/env python3
"""Writes the store-offer views: the pop-up windows resources/prefab/ui/SpecialGift.prefab, GeneralGift.prefab
and HalloweenGift.prefab, the lose-gift window LoseGift.prefab, and the three offer panels ("HotPanel1".."HotPanel3") of the shop page in
resources/UIWindow/HomeWindow.prefab, replaced in place. The views share one item layout (name, prices,
discount mark, pack amounts, four attribute rows, the model preview) and differ in their gift type, render
texture and size. Deterministic: run it again after changing the layout below."""
import json
import os

from panel_images import slice_panels

from gen_equip_panels import HOME, INK, ROOT, WHITE, button, image, node, rect, replace, text

FRAMES = ["common/tips_bg", "common/field_bg", "common/flag_frame"]
FESTIVAL, GENERAL, SPECIAL = 0, 1, 2
WINDOWS = [("SpecialGift", SPECIAL, "#fff4e0"), ("GeneralGift", GENERAL, "#e3f2fd"),
           ("HalloweenGift", FESTIVAL, "#ffe0b2")]
# The shop's panels by the offer frame they receive: festival, special, general.
PANELS = [("HotPanel1", FESTIVAL, 1), ("HotPanel2", SPECIAL, 2), ("HotPanel3", GENERAL, 0)]


def attribute_row(i, x, y):
    return node("attr%dObj" % i, [rect((x, y), (440, 80))], [
        text("attr%dName" % i, (-110, 18), (220, 44), "", 28),
        text("attr%d" % i, (110, 18), (220, 44), "", 28),
        image("barBg%d" % i, (0, -22), (420, 22), "common/field_bg"),
        image("progressBar%d" % i, (0, -22), (420, 22), "common/btn_green", filled=True),
    ], active=i != 4)


def item_parts(texture, x, top, scale):
    """The parts the shared item view binds, laid out around a model view at (x, top)."""
    s = scale
    return [
        text("itemName", (x, top), (520 * s, 70 * s), "", int(46 * s)),
        node("view", [rect((x - 240 * s, top - 230 * s), (380 * s, 380 * s)),
                      {"type": "RawImage", "texture": texture, "raycastTarget": False}]),
        node("equipCamera", [{"type": "Camera"}], None),
        node("equipRoot", [], None),
        attribute_row(1, x + 200 * s, top - 110 * s),
        attribute_row(2, x + 200 * s, top - 200 * s),
        attribute_row(3, x + 200 * s, top - 290 * s),
        attribute_row(4, x + 200 * s, top - 290 * s),
        image("offObj", (x + 380 * s, top + 20 * s), (130 * s, 90 * s), "common/btn_orange"),
        text("coin", (x - 120 * s, top - 460 * s), (220 * s, 60 * s), "", int(40 * s)),
        text("cash", (x + 120 * s, top - 460 * s), (220 * s, 60 * s), "", int(40 * s)),
        text("timeTxt", (x, top - 530 * s), (400 * s, 50 * s), "", int(34 * s)),
    ]


def with_off_text(parts):
    for part in parts:
        if part["name"] == "offObj":
            part["children"] = [text("off", (0, 0), (130, 90), "", 36, WHITE)]
    return parts


def buy_button(position, size):
    return button("btnBuy", position, size, None, "common/btn_green", [
        text("price", (0, 12), (size[0], size[1] * 0.5), "", 40, WHITE),
        text("original_price", (0, -28), (size[0], size[1] * 0.35), "", 26, "#ffffffb4"),
    ])


def window(name, gift_type, color):
    texture = name + "Model"
    parts = with_off_text(item_parts(texture, 0, 380, 1.0))
    bg = node("Bg", [rect((0, 0), (940, 1300)), {"type": "Image", "sprite": "common/tips_bg",
                                                "imageType": "Sliced", "color": color + "ff"}],
              [text("titleTxt", (0, 560), (800, 100), "Special offer", 56)] + parts +
              [buy_button((0, -470), (420, 150))])
    return node(name, [{"type": "RectTransform", "stretch": True}, {"type": "Image", "color": "#00000099"},
                       {"type": "CanvasGroup"},
                       {"type": "SpecialGiftWindow", "windowLayer": "Pop", "giftType": gift_type,
                        "renderTex": texture, "frames": FRAMES}],
                [bg, button("btnClose", (400, 560), (110, 110), "X", "common/btn_close")])


def lose_gift():
    texture = "LoseGiftModel"
    store_only = ("offObj", "coin", "cash", "timeTxt")
    parts = [p for p in item_parts(texture, 0, 380, 1.0) if p["name"] not in store_only]
    parts.append(text("off", (380, 400), (130, 90), "", 36, INK))
    bg = node("Bg", [rect((0, 0), (940, 1200)), {"type": "Image", "sprite": "common/tips_bg",
                                                "imageType": "Sliced"}],
              [text("titleTxt", (0, 510), (800, 100), "Special offer", 56)] + parts +
              [buy_button((0, -420), (420, 150))])
    return node("LoseGift", [{"type": "RectTransform", "stretch": True}, {"type": "Image", "color": "#00000099"},
                             {"type": "CanvasGroup"},
                             {"type": "LoseGiftWindow", "windowLayer": "Pop", "renderTex": texture,
                              "frames": FRAMES}],
                [bg, button("btnClose", (400, 510), (110, 110), "X", "common/btn_close")])


def panel(name, gift_type, index):
    texture = name + "Model"
    fields = {"type": "SpecialGiftPanel", "giftType": gift_type, "renderTex": texture, "frames": FRAMES}
    if index:
        fields["Index"] = index
    parts = with_off_text(item_parts(texture, 60, 300, 0.55))
    return node(name, [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                        "pivot": [0.5, 1], "anchoredPosition": [0, 0], "sizeDelta": [1000, 360]},
                       {"type": "Image", "sprite": "common/tips_bg", "imageType": "Sliced",
                        "color": "#8e44adff"}, fields],
                [text("title", (-330, 140), (300, 60), "Special offer", 34, WHITE)] + parts +
                [buy_button((360, -110), (240, 100))], active=False)


def main():
    for name, gift_type, color in WINDOWS:
        with open(os.path.join(ROOT, "prefab", "ui", name + ".prefab"), "w") as f:
            json.dump(slice_panels(window(name, gift_type, color)), f, indent=1, ensure_ascii=False)
            f.write("\n")
    with open(os.path.join(ROOT, "prefab", "ui", "LoseGift.prefab"), "w") as f:
        json.dump(slice_panels(lose_gift()), f, indent=1, ensure_ascii=False)
        f.write("\n")
    with open(HOME) as f:
        home = json.load(f)
    for name, gift_type, index in PANELS:
        if not replace(home, name, panel(name, gift_type, index)):
            raise SystemExit("HomeWindow.prefab has no node " + name)
    with open(HOME, "w") as f:
        json.dump(slice_panels(home), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
