"""The settings window: sound, effects, vibration, language, flag, name, privacy and restore."""
from .screens_popups import ref
from . import widgets
from .widgets import call, centred, component, icon, image, label, node, page, stretch

NAME = "UISettingWindow"
ROW_Y = [470, 330, 190, 50, -90, -230]
LABEL_X = -250
CONTROL_X = 200


def row_label(name, y, text_id):
    return label(name, centred((400, 80), at=(LABEL_X, y)), text_id, align="MiddleLeft")


def on_off_pair(name, y, group):
    """Two toggles in a group: on and off."""
    base = "Bg/" + name

    def toggle(part, x, caption_id, is_on):
        marker = node("On", stretch(), [image("tabOn", raycast=False)], active=is_on)
        fields = dict(isOn=is_on, group=ref(base, "ToggleGroup"), graphic=ref(base + "/" + part + "/On", "Image"))
        return node(part, centred((190, 100), at=(x, 0)), [image("tabOff"), component("Toggle", **fields)],
                    [marker, label("Text", stretch(), caption_id, size="small")])
    return node(name, centred((400, 100), at=(CONTROL_X, y)), [component("ToggleGroup")],
                [toggle("OnBtn", -100, 2118, True), toggle("OffBtn", 100, 2119, False)])


def on_off_button(name, y, method):
    looks = [node("OnGo", stretch(), [image("tabOn", raycast=False)], [label("Text", stretch(), 2118, size="small")]),
             node("OffGo", stretch(), [image("tabOff", raycast=False)], [label("Text", stretch(), 2119, size="small")],
                  active=False)]
    return node(name, centred((300, 100), at=(CONTROL_X, y)),
                [image("button"), component("Button", onClick=[call(NAME, method)])], looks)


def dropdown(name, y):
    """The shared dropdown, whose list opens from its template."""
    return widgets.dropdown(name, centred((400, 100), at=(CONTROL_X, y)), "Bg/" + name)


def name_field(y):
    text = node("Text", stretch(), [component("Text", text="Player1234567890", fontSize=40, alignment="MiddleCenter",
                                              raycastTarget=False, font="Fonts/Alibaba")])
    return node("NameInput", centred((400, 100), at=(CONTROL_X, y)),
                [image("track"), component("InputField", characterLimit=16, textComponent=ref("Bg/NameInput/Text", "Text"))],
                [text])


def wide_button(name, at, caption_id, method, active=True):
    return node(name, centred("wideButton", at), [image("button"), component("Button", onClick=[call(NAME, method)])],
                [label("Text", stretch(), caption_id, size="small")], active=active)


def settings_window():
    panel = node("Bg", centred((1000, 1300)), [image("window")], [
        label("Title", centred((600, 90), at=(0, 580)), 2109, size="title"),
        node("CloseBtn", centred("closeButton", at=(430, 580)),
             [image("clear", raycast=True), component("Button", onClick=[call(NAME, "OnCloseBtnClick")])],
             [icon("Icon", stretch(), "Textures/popups/close")]),
        row_label("SoundLabel", ROW_Y[0], 2110), on_off_pair("Sound", ROW_Y[0], "Sound"),
        row_label("EffectsLabel", ROW_Y[1], 2111), on_off_button("EffectsBtn", ROW_Y[1], "OnOtherMusicBtnClick"),
        row_label("VibrateLabel", ROW_Y[2], 2112), on_off_pair("Vibrate", ROW_Y[2], "Vibrate"),
        row_label("LanguageLabel", ROW_Y[3], 2113), dropdown("LanguageDrop", ROW_Y[3]),
        row_label("FlagLabel", ROW_Y[4], 2114), dropdown("CountryDrop", ROW_Y[4]),
        row_label("NameLabel", ROW_Y[5], 2115), name_field(ROW_Y[5]),
        wide_button("GDPRBtn", (-200, -450), 2116, "OnGDPRBtnClick"),
        wide_button("ResumeBtn", (200, -450), 2117, "OnResumeBtnClick", active=False),
    ])
    backdrop = node("BgRect", stretch(), [image("dim", raycast=True)])
    fields = dict(
        _bgRect=ref("BgRect"), _bgImgRect=ref("Bg"), _closeBtn=ref("Bg/CloseBtn", "Button"),
        _languageDrop=ref("Bg/LanguageDrop", "Dropdown"), _countryDrop=ref("Bg/CountryDrop", "Dropdown"),
        _musicBtn_other=ref("Bg/EffectsBtn", "Button"), _onGo_music_other=ref("Bg/EffectsBtn/OnGo"),
        _offGo_music_other=ref("Bg/EffectsBtn/OffGo"),
        _soundOnBtn=ref("Bg/Sound/OnBtn", "Toggle"), _soundOffBtn=ref("Bg/Sound/OffBtn", "Toggle"),
        _vibrateOnBtn=ref("Bg/Vibrate/OnBtn", "Toggle"), _vibrateOffBtn=ref("Bg/Vibrate/OffBtn", "Toggle"),
        _nameInputField=ref("Bg/NameInput", "InputField"), _GDPRBtn=ref("Bg/GDPRBtn", "Button"),
        _resumeBtn=ref("Bg/ResumeBtn", "Button"))
    return page(NAME, component(NAME, **fields), children=[backdrop, panel])


SCREENS = {"Prefabs/UI/SettingWindow/UISettingWindow": settings_window()}
