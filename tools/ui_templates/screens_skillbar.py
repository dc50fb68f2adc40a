"""The skill bar's row of eight skill buttons, cloned by the bar's list on the main page.

A placeholder until the bar is built: a plain cell of the row's size."""
from .widgets import centred, component, image, node

ROW_SIZE = (1040, 150)

SCREENS = {}


def skill_row():
    return node("UISkillPanelItem", centred(ROW_SIZE), [image("window"), component("ScrollRectItem")])
