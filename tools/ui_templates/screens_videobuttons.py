"""The main page's floating prop buttons (the timed video buffs and the bomb button): nodes the main page
template places over the battle.

None yet: the page has no prop buttons until they are built."""

SCREENS = {}


def video_buttons():
    return []
