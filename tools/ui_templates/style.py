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
    "tipBubble": "#FFFFFFE6",  # a guide hint's bubble
    "badge": "#FF3B30FF",  # a red dot: something to collect, buy or upgrade
    "counter": "#10182CC8",  # a currency bar and the main page's small plates
    "panel": "#182038EE",  # the main page's open tab
    "listBack": "#00000040",  # behind a list's rows or a progress bar
    "progress": "#FFC928FF",  # a progress bar's fill
    "select": "#FFC928FF",  # the mark under the selected tab
    "tip": "#202840E0",  # a short announcement over the battle
    "bossBand": "#C0202CE6",  # the boss warning's banner
    "field": "#0E1424FF",  # a text entry's or a dropdown's face, and the dropdown's open list
    "fieldItem": "#2A3556FF",  # a row of a dropdown's open list
    "rowHighlight": "#F5C04060",  # the player's own row of a list
    "cell": "#33426BFF",  # a shop cell or pack
    "cellLight": "#FFC92855",  # the glow of a highlighted good
    "priceBar": "#00000066",  # the strip under a good holding its price
    "section": "#FFFFFF14",  # a band behind one section of a long window
    "redDot": "#E53935FF",  # the badge of something to collect
    "strike": "#FF6B6BFF",  # the line through a struck-out price
    "sold": "#555555CC",  # a good already bought
    "toast": "#101418E6",  # a floating message
    "bubble": "#FFF6D8FF",  # a description bubble
    "row": "#2E3A5CFF",  # a list row
    "rowDone": "#3C6E4AFF",  # a list row whose goal is met
    "tabOn": "#3A7BD5FF",  # the chosen tab
    "tabOff": "#47506BFF",  # a tab not chosen
    "track": "#141A2AFF",  # a progress bar's track
    "fill": "#5CC96BFF",  # a progress bar's fill
    "grey": "#8A8F99FF",  # a button that cannot be pressed yet
    "affordable": "#3CE07AFF",  # a price or level the player can pay for now
    "short": "#FF5A5AFF",  # a price the player cannot pay
    "accent": "#00FCFFFF",  # a highlighted word inside a text
    "plain": "#FFFFFFFF",  # a text's ordinary colour
    "panelText": "#1A2038FF",  # a text on a light face
}

FONT = "Fonts/Alibaba"  # the general font; localised labels take the language's font at run time

FONT_SIZES = {
    "body": 48,
    "button": 48,
    "counter": 44,  # numbers on the main page's bars
    "tab": 34,  # a bottom tab's caption
    "banner": 80,  # the boss warning
    "amount": 72,  # a reward's amount beside its icon
    "caption": 36,  # a short line under a floating button
    "tiny": 30,
    "title": 60,  # a window's title
    "rowTitle": 44,  # a tab row's name
    "rowBody": 34,  # a tab row's smaller lines (attributes, prices, durations)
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
    "field": (600, 110),  # a text entry or a dropdown
    "longButton": (480, 140),  # a reward window's button with a longer caption
    "arrowButton": (120, 180),  # a list's browse arrow
    "shopCell": (320, 200),  # one good of a shop list, three to a row
    "shopPack": (510, 150),  # a pack of the shop's gift block
    "popup": (860, 640),  # a small confirmation popup
    "bubble": (640, 200),  # a description bubble
    "tallWindow": (1000, 1500),  # a window with a list
    "tab": (300, 110),  # a tab of a window
    "row": (1000, 200),  # a row of a bottom tab's list
    "rowButton": (280, 130),  # a tab row's action button
    "skillUpRow": (1000, 180),  # a skill upgrade row
    "skillCell": (240, 300),  # the fixed skill upgrade cell
}

SPACING = {
    "buttonRow": -250,  # a window's button row, from its centre
    "buttonPair": 180,  # two buttons of a row, each this far from the middle
}

# A finger needs this much (design pixels, each way); the screen check holds every button to it.
MIN_TAP = 80
