"""The one look every screen shares. Screens name these entries, never raw colours or sizes, so a change
here restyles every screen at once.

Sizes are design pixels on the 1080 x 1920 portrait canvas (one unit is one screen pixel at that size).
"""

DESIGN = (1080, 1920)

# Colours as "#RRGGBBAA".
PALETTE = {
    "clear": "#00000000",  # takes touches, shows nothing (blockers)
    "dim": "#00000099",  # the screen behind a popup
    "guideDim": "#000000B4",  # the screen behind a guide step
    "window": "#202840E0",  # a window's panel
    "windowPlain": "#202020E0",  # a notice's panel (network, offline)
    "sheet": "#FFFFFFFF",  # a light sheet rising from the bottom (message box)
    "button": "#3A7BD5FF",  # every button's face
}

FONT = "Fonts/Alibaba"  # the general font; localised labels take the language's font at run time

FONT_SIZES = {
    "body": 48,
    "button": 48,
    "small": 36,  # a row's second line
    "skillName": 26,  # a skill button's name, shrunk to fit down to skillNameMin
    "skillNameMin": 14,
}

# Panels and buttons: (width, height).
SHAPES = {
    "window": (900, 700),  # a centred window
    "sheet": (1000, 792),  # the message box's sheet
    "tip": (800, 120),  # a one-line tip
    "button": (300, 120),  # a window's button
    "wideButton": (360, 140),  # a sheet's button
    "closeButton": (100, 100),  # the corner close button
    "skillUpRow": (1000, 180),  # a skill upgrade row
    "skillCell": (240, 300),  # the fixed skill upgrade cell
}

SPACING = {
    "buttonRow": -250,  # a window's button row, from its centre
    "buttonPair": 180,  # two buttons of a row, each this far from the middle
}

# A finger needs this much (design pixels, each way); the screen check holds every button to it.
MIN_TAP = 80
