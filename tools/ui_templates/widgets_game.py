"""Pieces the game's windows share beyond widgets.py: texts the window writes, the game's button, references
to a window's parts, and the recycling list."""
from . import style
from .widgets import button, component, node, stretch


def ref(path, kind=None):
    """A reference from the screen's root to one of its parts, or to a component of it."""
    out = {"ref": path}
    if kind:
        out["component"] = kind
    return out


def value_text(name, rect, sample, size="body", align="MiddleCenter"):
    """A text the window writes at run time, in the font of the player's language; the sample is the widest
    it shows, so that the screen check measures that."""
    return node(name, rect, [component("TextInfo", isLockFont=True),
                             component("MyText", text=sample, fontSize=style.FONT_SIZES[size], alignment=align,
                                       raycastTarget=False, font=style.FONT)])


def my_button(name, at=(0, 0), size="button", caption_id=None, children=(), kind="MyButton", on_click=()):
    """A styled button of the game's kind (MyButton clicks with the game's sound)."""
    root = button(name, at=at, size=size, caption_id=caption_id, children=children, on_click=on_click)
    for c in root["components"]:
        if c["type"] == "Button":
            c["type"] = kind
    return root


def recycling_list(name, rect, path, row, horizontal=False, cell=(900, 160), padding=10, view_count=7,
                   draggable=True):
    """A scroll view with the game's recycling list on it: rows are copies of `row`, the first child of
    Viewport/Content. `path` is the list's own path in the screen; `rect` is a centred one. The list puts
    row i at i cells from the content's centre, so the content's centre sits half a cell in from the
    start edge: there the first row shows whole. A list that is never longer than its view, or that its
    window browses by buttons, is not `draggable`: it has no scroll view, and its rows stay where the list
    puts them."""
    view_w, view_h = rect["sizeDelta"]
    length = view_count * (cell[0] if horizontal else cell[1]) + (view_count - 1) * padding
    if horizontal:
        start = [cell[0] / 2 / view_w, 0.5]
        content_rect = {"anchorMin": start, "anchorMax": start, "sizeDelta": [length, view_h]}
    else:
        start = [0.5, 1 - cell[1] / 2 / view_h]
        content_rect = {"anchorMin": start, "anchorMax": start, "sizeDelta": [cell[0], length]}
    # The content and the rows take an invisible image: a node without a canvas component keeps its
    # transform's plain rules, and its pivot and anchors would not count.
    content = node("Content", content_rect, [component("Image", color="#FFFFFF00", raycastTarget=False)],
                   children=[row])
    viewport = node("Viewport", stretch(), [component("Image", color="#FFFFFF01"), component("Mask")], [content])
    fields = {"_movement": "Horizontal" if horizontal else "Vertical", "cellWidth": cell[0], "cellHeight": cell[1],
              "cellPadiding": padding, "viewCount": view_count, "_content": ref(f"{path}/Viewport/Content")}
    components = [component("Image", color="#FFFFFF00", raycastTarget=False)]
    if draggable:
        components.append(component("ScrollView", content=ref(f"{path}/Viewport/Content"),
                                    viewport=ref(f"{path}/Viewport"), horizontal=horizontal,
                                    vertical=not horizontal, movementType="Clamped"))
        fields["_scrollRect"] = ref(path, "ScrollView")
    components.append(component("ScrollRectEx", **fields))
    return node(name, rect, components, [viewport])


def row_rect(size, horizontal=False):
    """A list row: centred on the content's centre, where the list puts row 0 (see recycling_list)."""
    return {"sizeDelta": list(size)}
