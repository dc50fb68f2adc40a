#!/usr/bin/env python3
"""Writes the screens' icons (PNG under assets/Textures/) from the pictograms of tools/ui_icons/icons_*.py.
Each of those modules holds `ICONS`: asset path without ".png" -> a function giving the `draw.Icon`. A new
screen adds its icons in its own module; nothing here changes. A module's `BORDERS` (asset path -> pixels)
marks panels drawn "Sliced": each gets a ".sprite.json" with that border on all four sides, so the corners
keep their shape at any size.

    python3 tools/make_ui_icons.py            # writes under assets/
    python3 tools/make_ui_icons.py --check    # exit 1 when a committed icon differs or is missing
    python3 tools/make_ui_icons.py --out DIR  # writes under DIR instead
"""
import importlib
import json
import os
import pkgutil
import sys

sys.dont_write_bytecode = True  # no caches left in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generated_files  # noqa: E402
import ui_icons  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def modules():
    names = sorted(m.name for m in pkgutil.iter_modules(ui_icons.__path__) if m.name.startswith("icons_"))
    return [importlib.import_module("ui_icons." + name) for name in names]


def all_icons():
    icons = {}
    for module in modules():
        for path, make in module.ICONS.items():
            if path in icons:
                raise SystemExit(f"{path} is drawn by two modules")
            icons[path] = make
    return icons


def sprite_meta(icon, border):
    meta = {"rect": [0, 0, icon.width, icon.height], "pivot": [0.5, 0.5], "border": [border] * 4}
    return (json.dumps(meta) + "\n").encode()


def files():
    icons = all_icons()
    borders = {path: pixels for module in modules() for path, pixels in getattr(module, "BORDERS", {}).items()}
    out = []
    for path, make in sorted(icons.items()):
        icon = make()
        out.append((path + ".png", icon.png()))
        if path in borders:
            out.append((path + ".sprite.json", sprite_meta(icon, borders[path])))
    missing = sorted(set(borders) - set(icons))
    if missing:
        raise SystemExit(f"borders for icons nobody draws: {', '.join(missing)}")
    return out


def main():
    return generated_files.main(__doc__.split("\n")[0], ASSETS, files, label="ui icons")


if __name__ == "__main__":
    sys.exit(main())
