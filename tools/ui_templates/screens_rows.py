"""The rows of the main page's bottom tabs (cannons, powers, props, store products). A tab's list clones
its content's first child, so each row is a node the main page puts there, not a template of its own.

Placeholders until the rows are built: a plain cell of the row's size."""
from .widgets import centred, component, image, node

ROW_SIZE = (1000, 180)

SCREENS = {}


def placeholder_row(name):
    return node(name, centred(ROW_SIZE), [image("window"), component("ScrollRectItem")])


def cannon_row():
    return placeholder_row("UIBatteryUpPanelItem")


def power_row():
    return placeholder_row("UIPowerPanelItem")


def prop_row():
    return placeholder_row("UIPropUpPanelItem")


def shop_row():
    return placeholder_row("UIShopPanelItem")
