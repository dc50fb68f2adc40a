"""The pieces screens are made of: nodes, rectangles, components and the styled widgets built from them.
Every widget takes its look from style.py."""

from . import style

# ---------------------------------------------------------------- nodes and rectangles


def node(name, rect, components=(), children=(), active=True, tag=None, layer="UI"):
    out = {"name": name}
    if not active:
        out["active"] = False
    if tag:
        out["tag"] = tag
    if layer:
        out["layer"] = layer
    if rect is not None:
        out["rect"] = rect
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def stretch():
    """The whole of the parent."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def centred(size, at=(0, 0)):
    """A box of `size` (a SHAPES name or (w, h)) with its centre `at` from the parent's centre."""
    rect = {}
    if tuple(at) != (0, 0):
        rect["anchoredPosition"] = list(at)
    rect["sizeDelta"] = list(shape(size))
    return rect


def on_bottom(size, at=(0, 0)):
    """A box standing on the parent's bottom edge, centred across it."""
    return {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": list(at),
            "sizeDelta": list(shape(size))}


def shape(size):
    return style.SHAPES[size] if isinstance(size, str) else size


# ---------------------------------------------------------------- components


def component(kind, **fields):
    out = {"type": kind}
    if fields:
        out["fields"] = fields
    return out


def image(color=None, raycast=None):
    fields = {}
    if color:
        fields["color"] = style.PALETTE[color]
    if raycast is not None:
        fields["raycastTarget"] = raycast
    return component("Image", **fields)


def text_component(text="", size="body", align="MiddleCenter", kind="Text", fit=False):
    fields = {}
    if text:
        fields["text"] = text
    fields.update({"fontSize": style.FONT_SIZES[size], "alignment": align, "raycastTarget": False,
                   "font": style.FONT})
    if fit:  # shrinks to its box: a text whose length the language decides
        fields.update({"bestFit": True, "resizeTextMinSize": 16, "resizeTextMaxSize": style.FONT_SIZES[size]})
    return component(kind, **fields)


def call(component_type, method, ref=""):
    """A persistent call, as a button's onClick holds it."""
    return {"ref": ref, "component": component_type, "method": method}


def button_component(*calls):
    return component("Button", onClick=list(calls)) if calls else component("Button")


# ---------------------------------------------------------------- widgets


def text(name, rect, text="", size="body", align="MiddleCenter", fit=False, active=True, children=()):
    """A fixed text, or an empty one the screen fills at run time."""
    return node(name, rect, [text_component(text, size, align, fit=fit)], children, active=active)


def label(name, rect, text_id, size="body", align="MiddleCenter", line_breaks=False, fit=False, children=(),
          active=True):
    """A localised text: the language table's row `text_id`, in the player's language and font."""
    info = {"id": str(text_id)}
    if line_breaks:
        info["isLineBreak"] = True
    return node(name, rect, [component("TextInfo", **info), text_component("", size, align, kind="MyText", fit=fit)],
                children, active=active)


def button(name, at=(0, 0), size="button", caption=None, caption_id=None, on_click=(), children=()):
    """A styled button; a caption (fixed) or caption_id (localised) fills it."""
    inside = list(children)
    if caption is not None:
        inside.insert(0, text("Text", stretch(), caption, size="button"))
    elif caption_id is not None:
        inside.insert(0, label("Text", stretch(), caption_id, size="button"))
    calls = [on_click] if isinstance(on_click, dict) else list(on_click)
    return node(name, centred(size, at), [image("button"), button_component(*calls)], inside)


def page(name, *components, children=()):
    """A screen over the whole canvas."""
    return node(name, stretch(), components, children)


def window(name, *components, color="window", size="window", children=()):
    """A centred panel; its own component first, then the panel's face."""
    return node(name, centred(size), list(components) + [image(color)], children)


def stand_in(name, color="window", component_type=None, close=None):
    """A window that keeps its callers' contract until the real one is built: a plain panel, with a
    close button when `close` names its method."""
    component_type = component_type or name
    children = []
    if close:
        children.append(button("CloseBtn", at=(0, -250), on_click=call(component_type, close)))
    return window(name, component(component_type), color=color, children=children)


def icon(name, rect, sprite, color=None, raycast=False, preserve_aspect=True):
    """A picture from the icon tool (tools/make_ui_icons.py), by its asset path without ".png"."""
    fields = {"sprite": sprite, "raycastTarget": raycast, "preserveAspect": preserve_aspect}
    if color:
        fields["color"] = style.PALETTE[color]
    return node(name, rect, [component("Image", **fields)])


def input_field(name, rect, path, limit=0, size="body"):
    """A one-line text entry. `path` is the field's own path in the screen: references in a template are
    read from the screen's root."""
    fields = {"textComponent": {"ref": f"{path}/Text"}}
    if limit:
        fields["characterLimit"] = limit
    return node(name, rect, [image("field"), component("InputField", **fields)],
                [text("Text", stretch(), "", size)])


def dropdown(name, rect, path, with_images=False, item_height=100, list_height=600, on_changed=()):
    """A dropdown whose list opens below it, `list_height` high and scrolled when longer, one row of
    `item_height` per option; with_images adds the options' pictures at the rows' and the caption's left.
    `path` is the dropdown's own path in the screen (see input_field)."""
    list_path = f"{path}/Template"
    item_path = f"{list_path}/Viewport/Content/Item"
    top = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}
    picture = {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [60, 0],
               "sizeDelta": [72, 54]}
    text_rect = {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [130 if with_images else 40, 0],
                 "offsetMax": [-40, 0]}
    item_children = [node("Check", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                    "sizeDelta": [12, 0]}, [image("button", raycast=False)]),
                     text("Item Label", text_rect, "", align="MiddleLeft")]
    if with_images:
        item_children.append(node("Item Image", picture, [component("Image", raycastTarget=False,
                                                                     preserveAspect=True)]))
    item = node("Item", dict(top, sizeDelta=[0, item_height]),
                [image("fieldItem"), component("Toggle", isOn=False, graphic={"ref": f"{item_path}/Check"})],
                item_children)
    content = node("Content", dict(top, sizeDelta=[0, item_height]), children=[item])
    viewport = node("Viewport", stretch(), [image("field"), component("Mask", showMaskGraphic=True)], [content])
    scroll = component("ScrollView", content={"ref": f"{list_path}/Viewport/Content"},
                       viewport={"ref": f"{list_path}/Viewport"}, horizontal=False, vertical=True,
                       movementType="Clamped")
    template_node = node("Template", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 1],
                                      "sizeDelta": [0, list_height]}, [scroll], [viewport], active=False)
    fields = {"captionText": {"ref": f"{path}/Label"}, "template": {"ref": list_path},
              "itemText": {"ref": f"{item_path}/Item Label"}}
    children = [text("Label", text_rect, "", align="MiddleLeft"), template_node]
    if with_images:
        fields["captionImage"] = {"ref": f"{path}/Flag"}
        fields["itemImage"] = {"ref": f"{item_path}/Item Image"}
        children.insert(1, node("Flag", picture, [component("Image", raycastTarget=False, preserveAspect=True)]))
    calls = [on_changed] if isinstance(on_changed, dict) else list(on_changed)
    if calls:
        fields["onValueChanged"] = calls
    return node(name, rect, [image("field"), component("Dropdown", **fields)], children)


def layer_roots(*names):
    """Empty full-screen holders, in drawing order."""
    return [node(name, stretch()) for name in names]


# ---------------------------------------------------------------- templates


def template(root):
    return {"format": 1, "root": root}
