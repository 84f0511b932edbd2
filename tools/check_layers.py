#!/usr/bin/env python3
"""Fails on an #include that the layer table in DESIGN.md does not allow.

The table (under "## Layers") names each layer, its folders and the layers it may use. A file belongs to the
layer of the longest folder that holds it; it may include its own layer's files, those of the layers its
row lists and, through them, of every layer those may use; nothing else. Every file of the checked trees must belong to a layer. With --graph it prints the
layer-to-layer include counts instead, to see where a rule is broken most.
"""
import argparse
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKED = ("engine", "src", "app", "server")
SOURCE = re.compile(r".*\.(h|hpp|cpp|cc)$")
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def read_table(design):
    """The rows of the layer table: [(layer, [folders], {may use})]."""
    rows, in_section, header = [], False, None
    with open(design, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("## "):
                in_section = line.strip() == "## Layers"
                continue
            if not in_section or not line.startswith("|"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if header is None:
                header = [c.lower() for c in cells]
                if header[:3] != ["layer", "folders", "may use"]:
                    sys.exit(f"{design}:{number}: the layer table's columns must start layer | folders | may use")
                continue
            if set("".join(cells)) <= set("-: "):
                continue  # the separator row
            layer = cells[0].strip("`")
            folders = [p.strip().strip("`").rstrip("/") for p in cells[1].split(",") if p.strip()]
            uses = {u.strip().strip("`") for u in cells[2].split(",") if u.strip() not in ("", "-", "—", "nothing")}
            rows.append((layer, folders, uses))
    if not rows:
        sys.exit(f"{design}: no layer table under '## Layers'")
    names = {r[0] for r in rows}
    for layer, _, uses in rows:
        for use in uses - names:
            sys.exit(f"{design}: layer '{layer}' may use '{use}', which is no layer of the table")
    return rows


def layer_of(path, folders):
    """The layer of the longest listed folder (or file) that holds `path`; None when none does."""
    best, best_len = None, -1
    for folder, layer in folders.items():
        if (path == folder or path.startswith(folder + "/")) and len(folder) > best_len:
            best, best_len = layer, len(folder)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=ROOT, help="the project folder (the checked trees are below it)")
    parser.add_argument("--design", help="the table's file (default: DESIGN.md in the project folder)")
    parser.add_argument("--graph", action="store_true", help="print layer-to-layer include counts")
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    args.design = args.design or os.path.join(root, "DESIGN.md")
    rows = read_table(args.design)
    folders = {}
    for layer, paths, _ in rows:
        for p in paths:
            if p in folders:
                sys.exit(f"{args.design}: '{p}' is listed under two layers")
            folders[p] = layer
    direct = {layer: uses for layer, _, uses in rows}
    may_use = {}
    for layer in direct:
        seen, todo = {layer}, list(direct[layer])
        while todo:
            use = todo.pop()
            if use not in seen:
                seen.add(use)
                todo.extend(direct[use])
        may_use[layer] = seen

    faults, graph = [], collections.Counter()
    for top in CHECKED:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not SOURCE.match(name):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                own = layer_of(path, folders)
                if own is None:
                    faults.append(f"{path}: in no layer of the table")
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or not m.group(1).startswith(tuple(t + "/" for t in CHECKED)):
                            continue
                        target = m.group(1)
                        theirs = layer_of(target, folders)
                        graph[(own, theirs)] += 1
                        if theirs is None:
                            faults.append(f"{path}:{number}: includes {target}, in no layer of the table")
                        elif theirs not in may_use[own]:
                            faults.append(f"{path}:{number}: {own} may not include {theirs} ({target})")

    if args.graph:
        for (a, b), n in sorted(graph.items(), key=lambda item: (item[0][0], -item[1])):
            mark = "" if b in may_use.get(a, ()) else "  <- not allowed"
            print(f"{a} -> {b}: {n}{mark}")
        return 0
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} includes or files the layer table does not allow", file=sys.stderr)
        return 1
    print(f"check_layers: every include keeps to the layer table ({sum(graph.values())} includes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
