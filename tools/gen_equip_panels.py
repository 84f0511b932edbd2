#!/usr/bin/env python3
"""Writes the three equipment tab panels ("bowPanel", "arrowPanel", "sightPanel") and the archer preview
("rolePage", placed before the panels so their carousels take the touches where they overlap) into the
Equip page of resources/UIWindow/HomeWindow.prefab, replacing those nodes in place, and their cell template
resources/prefab/ui/EquipShopItemCell.prefab. The panels share one layout and differ only in their component
type. Deterministic: run it again after changing the layout below."""
import json
import os

from panel_images import slice_panels

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
HOME = os.path.join(ROOT, "UIWindow", "HomeWindow.prefab")
CELL_PATH = "prefab/ui/EquipShopItemCell"
PANELS = [("bowPanel", "EquipShopBowPanel"), ("arrowPanel", "EquipShopArrowPanel"),
          ("sightPanel", "EquipShopSightPanel")]
INK = "#5a3a1eff"
WHITE = "#ffffffff"


def rect(position=(0, 0), size=(100, 100), **extra):
    fields = {"type": "RectTransform", "anchoredPosition": list(position), "sizeDelta": list(size)}
    fields.update(extra)
    return fields


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def text(name, position, size, value="", font=36, color=INK):
    return node(name, [rect(position, size),
                       {"type": "Text", "text": value, "fontSize": font, "alignment": "MiddleCenter",
                        "color": color, "raycastTarget": False}])


def image(name, position, size, sprite=None, color=None, active=True, filled=False, raycast=False):
    img = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        img["sprite"] = sprite
    if color:
        img["color"] = color
    if filled:
        img.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})
    return node(name, [rect(position, size), img], active=active)


def button(name, position, size, label=None, sprite="common/btn_green", children=None, active=True):
    kids = list(children or [])
    if label is not None:
        kids.append(text("Label", (0, 0), size, label, 36, WHITE))
    return node(name, [rect(position, size), {"type": "Image", "sprite": sprite}, {"type": "Button"}], kids,
                active)


def page_view(name, active):
    return node(name, [rect((0, 330), (1080, 360)), {"type": "RectMask"},
                       {"type": "UIPageView", "viewport": "viewport", "content": "viewport/content",
                        "pageTemplate": CELL_PATH, "inertia": False, "spacing": 20}],
                [node("viewport", [{"type": "RectTransform", "stretch": True}],
                      [node("content", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                         "pivot": [0, 0.5]}])])], active)


def attribute_row(i):
    y = 60 - 70 * (i - 1)
    return [image("progressBar%d" % i, (-60, y), (520, 30), "common/btn_green", filled=True),
            text("Num%d" % i, (300, y), (180, 50), "0", 32),
            button("desc%d" % i, (-400, y), (56, 56), None, "common/tips_bg")]


def panel(name, component):
    unlock = node("unlockPanel", [rect((0, -200), (1080, 300))], [
        text("level", (-420, 130), (120, 60), "1", 40),
        image("progressBar", (0, 130), (560, 36), "common/btn_green", filled=True),
        text("progress", (0, 130), (560, 40), "0/0", 30, WHITE),
        button("btnUse", (0, -20), (360, 110), "USE"),
        button("BtnBuy1", (0, -20), (360, 110), None, "common/btn_green", [
            text("TxtPrice1", (20, 0), (260, 80), "", 40, WHITE),
            image("cashObj1", (-100, 0), (60, 60), "common/cash")], active=False),
        image("upgradeArrow", (330, 130), (50, 60), "common/up_arrow", active=False),
        image("upgradeLight", (330, 130), (90, 90), "common/reward_glow", active=False),
        button("upgradeBtn", (420, -20), (200, 110), "UPGRADE", active=False),
    ])
    lock = node("lockPanel", [rect((0, -200), (1080, 300))], [
        button("BtnGet", (0, -20), (360, 110), "GET", active=False),
        button("BtnBuy", (0, -20), (360, 110), None, "common/btn_green", [
            text("TxtPrice", (20, 0), (260, 80), "", 40, WHITE),
            image("cashObj", (-100, 0), (60, 60), "common/cash")], active=False),
    ], active=False)
    attrs = node("attrs", [rect((0, 0), (1080, 220))], sum((attribute_row(i) for i in (1, 2, 3)), []))
    viewer = node("equipShow", [{"type": "RectTransform", "stretch": True},
                                {"type": "Image", "color": "#00000000", "raycastTarget": True},
                                {"type": "EquipShow"}], active=False)
    return node(name, [rect((0, -410), (1080, 1100)), {"type": component, "cellTemplate": CELL_PATH}], [
        page_view("allPageview", True),
        page_view("ownedPageview", False),
        text("itemName", (0, 120), (900, 70), "", 48, WHITE),
        attrs, unlock, lock,
        button("equipBtn", (0, 460), (640, 520), None, "common/tips_bg"),  # over the page's preview
        node("equipRoot", [], None),
        viewer,
    ], active=False)


def cell():
    return node("EquipShopItemCell", [rect((0, 0), (300, 340)), {"type": "Image", "color": "#00000000"},
                                      {"type": "Button"},
                                      {"type": "EquipShopItemCell", "greenSprite": "equip/frame_1",
                                       "blueSprite": "equip/frame_2", "yellowSprite": "equip/frame_3",
                                       "redSprite": "equip/frame_4", "midScale": 0.8, "normalScale": 0.65}], [
        image("bgImg", (0, 20), (260, 260), "equip/frame_1"),
        image("img", (0, 20), (220, 220), "icon/101"),
        text("itemName", (0, -140), (300, 50), "", 30, WHITE),
        image("lockObj", (90, 110), (60, 60), "common/unlock_icon", active=False),
        image("equiped", (-90, 110), (70, 70), "common/tip_banner", active=False),
        image("newLabel", (90, -60), (80, 40), "common/red_dot", active=False),
        image("upable", (-90, -60), (50, 60), "common/up_arrow", active=False),
    ])


def role_page():
    """The player's archer beside the item preview: its camera draws into "RolePreview", shown by "view";
    the page's own transparent image takes the drags that turn the archer."""
    return node("rolePage", [rect((-420, 105), (220, 400)),
                             {"type": "Image", "color": "#00000000", "raycastTarget": True},
                             {"type": "RoleShow", "renderTex": "RolePreview", "renderTexWidth": 256,
                              "renderTexHeight": 512}], [
        node("view", [{"type": "RectTransform", "stretch": True},
                      {"type": "RawImage", "texture": "RolePreview", "raycastTarget": False}]),
        node("rootCamera", [{"type": "Camera"}]),
        node("root", []),
        button("btnMan", (-55, 165), (100, 60), "M", "common/btn_orange"),
        button("btnWoman", (55, 165), (100, 60), "F", "common/btn_orange"),
    ])


def place_role_page(home):
    """Replaces "rolePage" on the Equip page, or puts it right before the first tab panel."""
    if replace(home, "rolePage", role_page()):
        return
    for tree in find(home, "EquipPage"):
        names = [c.get("name") for c in tree["children"]]
        tree["children"].insert(names.index(PANELS[0][0]), role_page())
        return
    raise SystemExit("HomeWindow.prefab has no node EquipPage")


def find(tree, name):
    if tree.get("name") == name:
        yield tree
    for child in tree.get("children", []):
        yield from find(child, name)


def replace(tree, name, new):
    for i, child in enumerate(tree.get("children", [])):
        if child.get("name") == name:
            tree["children"][i] = new
            return True
        if replace(child, name, new):
            return True
    return False


def main():
    with open(HOME) as f:
        home = json.load(f)
    for name, component in PANELS:
        if not replace(home, name, panel(name, component)):
            raise SystemExit("HomeWindow.prefab has no node " + name)
    place_role_page(home)
    with open(HOME, "w") as f:
        json.dump(slice_panels(home), f, indent=1)
        f.write("\n")
    with open(os.path.join(ROOT, CELL_PATH + ".prefab"), "w") as f:
        json.dump(slice_panels(cell()), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
