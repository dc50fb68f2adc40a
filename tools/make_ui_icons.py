#!/usr/bin/env python3
"""Writes the screens' icons (PNG under assets/Textures/) from the pictograms of tools/ui_icons/icons_*.py.
Each of those modules holds `ICONS`: asset path without ".png" -> a function giving the `draw.Icon`. A new
screen adds its icons in its own module; nothing here changes.

    python3 tools/make_ui_icons.py            # writes under assets/
    python3 tools/make_ui_icons.py --check    # exit 1 when a committed icon differs or is missing
    python3 tools/make_ui_icons.py --out DIR  # writes under DIR instead
"""
import importlib
import os
import pkgutil
import sys

sys.dont_write_bytecode = True  # no caches left in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generated_files  # noqa: E402
import ui_icons  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def all_icons():
    icons = {}
    for module in sorted(m.name for m in pkgutil.iter_modules(ui_icons.__path__) if m.name.startswith("icons_")):
        for path, make in importlib.import_module("ui_icons." + module).ICONS.items():
            if path in icons:
                raise SystemExit(f"{path} is drawn by two modules")
            icons[path] = make
    return icons


def files():
    return [(path + ".png", make().png()) for path, make in sorted(all_icons().items())]


def main():
    return generated_files.main(__doc__.split("\n")[0], ASSETS, files, label="ui icons")


if __name__ == "__main__":
    sys.exit(main())
