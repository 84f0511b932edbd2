"""Panel pictures are drawn sliced: a catalogue sprite with borders (a rounded panel, a button) keeps its
corners at their size, where drawn simple it would be the panel stretched into an oval with blurred edges.
The layout generators pass their trees through slice_panels before writing them."""
import fnmatch

from gen_sprites import CATALOGUE


def bordered(sprite):
    entry = CATALOGUE.get(sprite)
    if entry is None:
        patterns = [k for k in CATALOGUE if "*" in k and fnmatch.fnmatch(sprite, k)]
        entry = CATALOGUE[max(patterns, key=len)] if patterns else None
    return bool(entry and entry.get("border"))


def slice_panels(tree):
    for component in tree.get("components", []):
        if component.get("type") != "Image" or not component.get("sprite"):
            continue
        if component.get("imageType", "Simple") == "Simple" and bordered(component["sprite"]):
            # Next to the sprite's name, as the layouts write it.
            items = [(k, v) for k, v in component.items() if k != "imageType"]
            at = [k for k, _ in items].index("sprite") + 1
            items.insert(at, ("imageType", "Sliced"))
            component.clear()
            component.update(items)
    for child in tree.get("children", []):
        slice_panels(child)
    return tree
