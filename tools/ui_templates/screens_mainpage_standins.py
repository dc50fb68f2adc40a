"""Stand-ins under the keys of the windows the main page opens whose own screens are not built yet: a plain
panel whose close button closes it and sends the page's sliding elements back. One entry per key; a real
window's module replaces its entry."""
from .widgets import stand_in

STAND_INS = {  # template path: the window's type
}

SCREENS = {path: stand_in(name, close="Close") for path, name in STAND_INS.items()}
