#!/usr/bin/env python3
"""Writes every screen template (assets/Prefabs/UI and assets/UI) from the screen descriptions in
tools/ui_templates/screens.py and the one style in tools/ui_templates/style.py. docs/screens.md tells how
to add a screen.

    python3 tools/make_ui_templates.py            # writes under assets/
    python3 tools/make_ui_templates.py --check    # exit 1 when a file differs, is missing, or is not ours
    python3 tools/make_ui_templates.py --out DIR  # writes under DIR instead
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no caches left in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generated_files  # noqa: E402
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


def templates_on_disk(root):
    found = []
    for folder in SCREEN_FOLDERS:
        for parent, _, names in os.walk(os.path.join(root, folder)):
            found += [os.path.relpath(os.path.join(parent, n), root).replace(os.sep, "/")
                      for n in names if n.endswith(SUFFIX)]
    return found


def not_ours(root, generated):
    """Templates in the screen folders that no description writes: a hand edit the generator would lose."""
    ours = {rel for rel, _ in generated}
    return [rel + " is not written by the generator" for rel in sorted(templates_on_disk(root)) if rel not in ours]


def main():
    return generated_files.main(__doc__.split("\n")[0], ASSETS, files, not_ours, "ui templates")


if __name__ == "__main__":
    sys.exit(main())
