#!/usr/bin/env python3
"""Writes the three equipment tab panels ("bowPanel", "arrowPanel", "sightPanel") and the archer preview
("rolePage", placed before the panels) into the Equip page of resources/UIWindow/HomeWindow.prefab,
replacing those nodes in place, and their cell template resources/prefab/ui/EquipShopItemCell.prefab. The
panels share one layout, one column from the page's preview down: the item list, the item's name, its three
stat rows, its level and button; they differ in their component type and the names of their stats.
Deterministic: run it again after changing the layout below."""
import json
import os

from panel_images import slice_panels

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
HOME = os.path.join(ROOT, "UIWindow", "HomeWindow.prefab")
CELL_PATH = "prefab/ui/EquipShopItemCell"
PANELS = [("bowPanel", "EquipShopBowPanel", ("PULL SPEED", "atk_add", "range")),
          ("arrowPanel", "EquipShopArrowPanel", ("DEFEND", "atk", "speed")),
          ("sightPanel", "EquipShopSightPanel", ("AIM SPEED", "ZOOM", "showDistance"))]
PANEL_Y = -410  # the panels' place on the page; the parts below are placed on the page through it
PREVIEW = ((0, 190), (600, 260))  # the page's item preview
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


def text(name, position, size, value="", font=36, color=INK, alignment="MiddleCenter"):
    return node(name, [rect(position, size),
                       {"type": "Text", "text": value, "fontSize": font, "alignment": alignment,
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
    return node(name, [rect((0, -100 - PANEL_Y), (1080, 300)), {"type": "RectMask"},
                       {"type": "UIPageView", "viewport": "viewport", "content": "viewport/content",
                        "pageTemplate": CELL_PATH, "inertia": False, "spacing": 20}],
                [node("viewport", [{"type": "RectTransform", "stretch": True}],
                      [node("content", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                         "pivot": [0, 0.5]}])])], active)


def attribute_row(i, term):
    """A stat row: its name (a term, shown in the chosen language), bar and value, and the "?" button that
    opens the stat's hint."""
    y = 60 - 70 * (i - 1)
    hint = button("desc%d" % i, (-400, y), (56, 56), None, "common/tips_bg",
                  [text("Label", (0, 0), (56, 56), "?", 36, INK)])
    return [text("name%d" % i, (-235, y), (230, 60), term, 24, WHITE, "MiddleLeft"),
            image("progressBar%d" % i, (45, y), (310, 30), "common/btn_green", filled=True),
            text("Num%d" % i, (300, y), (180, 50), "0", 32, WHITE), hint]


def panel(name, component, terms):
    unlock = node("unlockPanel", [rect((0, -300), (1080, 300))], [
        text("level", (-420, 130), (120, 60), "1", 40, WHITE),
        image("progressBar", (0, 130), (560, 36), "common/btn_green", filled=True),
        text("progress", (0, 130), (560, 40), "0/0", 30, WHITE),
        button("btnUse", (0, 40), (360, 110), "USE"),
        button("BtnBuy1", (0, 40), (360, 110), None, "common/btn_green", [
            text("TxtPrice1", (20, 0), (260, 80), "", 40, WHITE),
            image("cashObj1", (-100, 0), (60, 60), "common/cash")], active=False),
        image("upgradeArrow", (330, 130), (50, 60), "common/up_arrow", active=False),
        image("upgradeLight", (330, 130), (90, 90), "common/reward_glow", active=False),
        button("upgradeBtn", (420, 40), (200, 110), "UPGRADE", active=False),
    ])
    lock = node("lockPanel", [rect((0, -300), (1080, 300))], [
        button("BtnGet", (0, 40), (360, 110), "GET", active=False),
        button("BtnBuy", (0, 40), (360, 110), None, "common/btn_green", [
            text("TxtPrice", (20, 0), (260, 80), "", 40, WHITE),
            image("cashObj", (-100, 0), (60, 60), "common/cash")], active=False),
    ], active=False)
    attrs = node("attrs", [rect((0, -20), (1080, 220))],
                 sum((attribute_row(i, term) for i, term in enumerate(terms, 1)), []))
    viewer = node("equipShow", [{"type": "RectTransform", "stretch": True},
                                {"type": "Image", "color": "#00000000", "raycastTarget": True},
                                {"type": "EquipShow"}], active=False)
    (x, y), size = PREVIEW
    # A tap on the preview opens the viewer; the model stands in front of the page's camera.
    tap = node("equipBtn", [rect((x, y - PANEL_Y), size), {"type": "Image", "color": "#00000000"},
                            {"type": "Button"}])
    root = node("equipRoot", [], None)
    root["position"] = [0, -PANEL_Y, 300]
    return node(name, [rect((0, PANEL_Y), (1080, 1100)), {"type": component, "cellTemplate": CELL_PATH}], [
        page_view("allPageview", True),
        page_view("ownedPageview", False),
        text("itemName", (0, 120), (900, 70), "", 48, WHITE),
        attrs, unlock, lock,
        tap,
        root,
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
        text("itemName", (0, -140), (300, 60), "", 30, WHITE),
    ] + [badge(*b) for b in (("lockObj", (90, 110), (60, 60), "common/unlock_icon"),
                             ("equiped", (-90, 110), (70, 70), "common/tip_banner"),
                             ("newLabel", (90, -60), (80, 40), "common/red_dot"),
                             ("upable", (-90, -60), (50, 60), "common/up_arrow"))])


def badge(name, position, size, sprite):
    """A mark on the item's picture."""
    b = image(name, position, size, sprite, active=False)
    b["components"][0]["decoration"] = "img"
    return b


def role_page():
    """The player's archer beside the item preview: its camera draws into "RolePreview", shown by "view";
    the page's own transparent image takes the drags that turn the archer."""
    return node("rolePage", [rect((-420, 185), (220, 270)),
                             {"type": "Image", "color": "#00000000", "raycastTarget": True},
                             {"type": "RoleShow", "renderTex": "RolePreview", "renderTexWidth": 256,
                              "renderTexHeight": 512}], [
        node("view", [{"type": "RectTransform", "stretch": True},
                      {"type": "RawImage", "texture": "RolePreview", "raycastTarget": False}]),
        node("rootCamera", [{"type": "Camera"}]),
        node("root", []),
        button("btnMan", (-55, 105), (100, 60), "M", "common/btn_orange"),
        button("btnWoman", (55, 105), (100, 60), "F", "common/btn_orange"),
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
    for name, component, terms in PANELS:
        if not replace(home, name, panel(name, component, terms)):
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
