#!/usr/bin/env python3
"""Writes every screen template (assets/Prefabs/UI and assets/UI) from the screen descriptions in
tools/ui_templates/screens.py and the one style in tools/ui_templates/style.py. docs/screens.md tells how
to add a screen.

    python3 tools/make_ui_templates.py            # writes under assets/
    python3 tools/make_ui_templates.py --check    # exit 1 when a file differs, is missing, or is not ours
    python3 tools/make_ui_templates.py --out DIR  # writes under DIR instead
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # no caches left in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from ui_templates.screens import SCREENS  # noqa: E402
from ui_templates.widgets import template  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
# Every template under these folders is a screen, and so is written here.
SCREEN_FOLDERS = ("Prefabs/UI", "UI")
SUFFIX = ".template.json"


def files():
    """Every file as (path under the assets folder, bytes), in a fixed order."""
    return [(path + SUFFIX, (json.dumps(template(root), indent=2, ensure_ascii=False) + "\n").encode())
            for path, root in sorted(SCREENS.items())]


def write(root, generated):
    for rel, data in generated:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def templates_on_disk(root):
    found = []
    for folder in SCREEN_FOLDERS:
        for parent, _, names in os.walk(os.path.join(root, folder)):
            found += [os.path.relpath(os.path.join(parent, n), root).replace(os.sep, "/")
                      for n in names if n.endswith(SUFFIX)]
    return found


def check(root, generated):
    stale = []
    for rel, data in generated:
        try:
            with open(os.path.join(root, rel), "rb") as f:
                if f.read() != data:
                    stale.append(rel + " differs")
        except FileNotFoundError:
            stale.append(rel + " is missing")
    ours = {rel for rel, _ in generated}
    stale += [rel + " is not written by the generator" for rel in sorted(templates_on_disk(root)) if rel not in ours]
    for line in stale:
        print("ui templates: " + line, file=sys.stderr)
    return not stale


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the files under the output folder")
    parser.add_argument("--out", default=ASSETS, help="assets folder (default: the repository's)")
    args = parser.parse_args()
    generated = files()
    if args.check:
        return 0 if check(args.out, generated) else 1
    write(args.out, generated)
    return 0


if __name__ == "__main__":
    sys.exit(main())
