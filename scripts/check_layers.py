#!/usr/bin/env python3
"""Checks the include layers of src/ and prints every offending include line; exit 1 on any.

    check_layers.py [tree]      # the tree whose src/ is checked; default: this repository

The layers, lowest first: the engine (src/engine) includes nothing of the game; the device side
(src/device) only the engine; then the game's layers in this order, each including only those before
it: core, data, ui, platform, battle, mainpage/shared (what the windows and the main page both use: the
UI effect facade, the guide controller and its queries, the cells and badge conditions windows reuse),
windows, mainpage (the rest of it: the page, its rows, the skill bar, the guide's pages, which open
windows), extras; src/app on top may include everything. So a window never includes the main page, and
the shared part of the main page never includes a window. No file in src/ includes the engine's test
harness (src/engine/testing) but the harness itself, and no file outside the engine includes an engine
internal (src/engine/<area>/detail/).

Cycles: the engine's areas (src/engine/<area>) and the parts of the data subsystem (data/tables,
data/player, data/check) must not include each other in a cycle; a cycle not listed in KNOWN_CYCLES
fails the check. An engine area's implementation files may reach any engine service (the running Engine
among them), so among the engine's areas only the headers count. The two parts of src/mainpage count
apart, as the layers they are.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")  # set from the command line in main()
# The shared lower part of the main page is a layer of its own, below the windows; the rest of src/mainpage
# sits above them.
SHARED_MAINPAGE = "mainpage/shared"
GAME_ORDER = ["core", "data", "ui", "platform", "battle", SHARED_MAINPAGE, "windows", "mainpage", "extras"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

SPLIT_LAYERS = ("engine", "data")  # layers whose subfolders are counted apart for cycles
# Accepted cycles, each a set of folders that include each other; a cycle may shrink, but one that is not
# inside an entry fails. None today.
KNOWN_CYCLES = []


def layer_of(rel):
    """The layer of a path relative to src/: "engine", "device", "app", a name of GAME_ORDER, or None."""
    top = rel.split("/", 1)[0]
    if top == "engine":
        return "engine"
    if top in ("device", "app"):
        return top
    if rel.startswith(SHARED_MAINPAGE + "/"):
        return SHARED_MAINPAGE
    if top in GAME_ORDER:
        return top
    return None


def unit_of(rel):
    """The folder a cycle is counted in: an engine area or a data part, else the layer."""
    parts = rel.split("/")
    if parts[0] in SPLIT_LAYERS and len(parts) > 2:
        return "/".join(parts[:2])
    return layer_of(rel) or parts[0]


def allowed(src_layer, dst_layer):
    if src_layer == "app":
        return True
    if dst_layer == "engine":
        return True
    if src_layer == "engine":
        return False
    if dst_layer == "device":
        return src_layer != "engine"
    if src_layer == "device":
        return False
    if dst_layer == "app":
        return False
    return GAME_ORDER.index(dst_layer) <= GAME_ORDER.index(src_layer)


def resolve(includer_rel, spelled):
    own_dir = os.path.dirname(includer_rel)
    for candidate in (os.path.normpath(os.path.join(own_dir, spelled)), os.path.normpath(spelled)):
        if os.path.isfile(os.path.join(SRC, candidate)):
            return candidate
    return None


def source_files():
    for root, _, files in os.walk(SRC):
        for f in sorted(files):
            if f.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(root, f), SRC)


def strongly_connected(graph):
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.add(w)
                if w == v:
                    break
            result.append(component)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return result


def shortest_cycle(graph, component):
    """The folders of one shortest cycle through the first folder of a strongly connected component."""
    start = min(component)
    previous = {start: None}
    queue = [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(graph[v] & component):
            if w == start:
                path = [v]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path))
            if w not in previous:
                previous[w] = v
                queue.append(w)
    return sorted(component)


def main():
    global SRC
    if len(sys.argv) > 1:
        SRC = os.path.join(os.path.abspath(sys.argv[1]), "src")
    if not os.path.isdir(SRC):
        print(f"check_layers: no folder {SRC}", file=sys.stderr)
        return 2
    sys.setrecursionlimit(10000)
    problems = []
    graph = {}
    witnesses = {}
    for rel in source_files():
        src_layer = layer_of(rel)
        if src_layer is None:
            continue
        with open(os.path.join(SRC, rel), encoding="utf-8") as fh:
            for number, line in enumerate(fh, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(rel, m.group(1))
                if target is None:
                    continue
                dst_layer = layer_of(target)
                if dst_layer is None:
                    continue
                where = f"src/{rel}:{number}: {line.strip()}"
                in_harness = rel.startswith("engine/testing/")
                if target.startswith("engine/testing/") and not in_harness:
                    problems.append(f"{where}  (the engine harness is for tests only)")
                elif "/detail/" in target and target.startswith("engine/") and src_layer != "engine":
                    problems.append(f"{where}  (an engine internal)")
                elif not allowed(src_layer, dst_layer):
                    problems.append(f"{where}  ({src_layer} may not include {dst_layer})")
                a, b = unit_of(rel), unit_of(target)
                counts = not (src_layer == "engine" and rel.endswith(".cpp"))
                if a != b and counts:
                    graph.setdefault(a, set()).add(b)
                    graph.setdefault(b, set())
                    witnesses.setdefault((a, b), where)
    for component in strongly_connected(graph):
        if len(component) < 2 or any(component <= set(known) for known in KNOWN_CYCLES):
            continue
        cycle = shortest_cycle(graph, component)
        problems.append("include cycle " + " -> ".join(cycle + [cycle[0]]) + ":")
        for a, b in zip(cycle, cycle[1:] + cycle[:1]):
            problems.append(f"  {witnesses[(a, b)]}")
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {sum(1 for p in problems if not p.startswith(' '))} problem(s)", file=sys.stderr)
        return 1
    print("check_layers: the include layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
