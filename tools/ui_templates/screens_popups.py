"""The toast, the description bubble and the small popups: no network, the pause before an interstitial,
and the strengthen hint."""
from .widgets import button, call, centred, component, icon, image, label, node, page, stretch, text_component


def ref(path, kind=None):
    out = {"ref": path}
    if kind:
        out["component"] = kind
    return out


def filled_text(name, rect, widest, size="body"):
    """A localised text the component fills at run time, holding the widest text it shows."""
    return node(name, rect, [component("TextInfo", isLockFont=True), text_component(widest, size, kind="MyText")])


def toast():
    name = "UITipsModelPopup"
    return node("UITips", centred("tip", at=(0, 200)), [
        component("CanvasGroup"),
        component(name, _canvasGroup=ref("", "CanvasGroup"), _rect=ref(""), _content=ref("Content", "MyText")),
        image("toast", raycast=False),
    ], [filled_text("Content", centred((760, 100)), "Not enough skin fragments")])


def desc_bubble():
    name = "UIDescTips"
    catcher = node("EventImage", stretch(), [image("clear", raycast=True),
                                            component("Button", onClick=[call(name, "OnEventImageClick")])])
    tip = node("TipTrans", centred("bubble"), [image("bubble", raycast=False)],
               [filled_text("Content", centred((600, 160)), "Cannon rush is on")])
    pointer = node("HelpJiao", centred((40, 40)), [image("bubble", raycast=False)])
    return page("UIDescTips", component(name, _bgTips=ref("BgTips"), _eventImage=ref("EventImage"),
                                        _tipTrans=ref("TipTrans"), _content=ref("TipTrans/Content", "MyText"),
                                        _helpJiao=ref("HelpJiao")),
                children=[node("BgTips", centred((0, 0))), catcher, pointer, tip])


def network_window():
    name = "UINetworkWindow"
    panel = node("Panel", centred("window"), [image("windowPlain")], [
        icon("Icon", centred((160, 160), at=(0, 200)), "Textures/popups/noNetwork"),
        label("Desc", centred((800, 180), at=(0, 20)), 211, line_breaks=True),
        button("AgainBtn", at=(0, -220), caption_id=2101),
    ])
    return page(name, component(name, _bgRect=ref(""), _bgImgRect=ref("Panel"), _descText=ref("Panel/Desc", "MyText"),
                                _againBtn=ref("Panel/AgainBtn", "Button")),
                image("dim"), children=[panel])


def inter_video_pop():
    name = "UIInterVideoPop"
    panel = node("Panel", centred("tip"), [image("windowPlain")],
                 [label("Desc", centred((760, 100)), 2132)])
    return page(name, component(name), image("dim"), children=[panel])


def strengthen_window():
    name = "UIStrengthenWindow"
    panel = node("Panel", centred("window"), [image("window")], [
        node("Icon", centred((64, 64), at=(0, 190)), [component("Image", sprite="Textures/coins/money",
                                                               raycastTarget=False, preserveAspect=True)]),
        filled_text("Desc", centred((800, 160), at=(0, 20)), "Make your cannons stronger"),
        button("VedioBtn", at=(0, -220), caption_id=2128, on_click=call(name, "OnVedioBtnClick")),
        button("GuideBtn", at=(0, -220), caption_id=2129, on_click=call(name, "OnVedioBtnClick")),
        button("CloseBtn", at=(390, 290), size="closeButton", caption="X", on_click=call(name, "OnCloseBtnClick")),
    ])
    panel["children"][3]["active"] = False  # the free form shows the guide button instead
    fields = dict(_bgRect=ref(""), _bgImgRect=ref("Panel"), _guideBtn=ref("Panel/GuideBtn", "Button"),
                  _vedioBtn=ref("Panel/VedioBtn", "Button"), _closeBtn=ref("Panel/CloseBtn", "Button"),
                  _descText=ref("Panel/Desc", "MyText"), _icon=ref("Panel/Icon", "Image"))
    return page(name, component(name, **fields), image("dim"), children=[panel])


SCREENS = {
    "Prefabs/UI/Tips/UITips": toast(),
    "Prefabs/UI/Tips/UIDescTips": desc_bubble(),
    "Prefabs/UI/NetworkWindow/UINetworkWindow": network_window(),
    "Prefabs/UI/UIInterVideoPop/UIInterVideoPop": inter_video_pop(),
    "Prefabs/UI/StrengthenWindow/UIStrengthenWindow": strengthen_window(),
}
