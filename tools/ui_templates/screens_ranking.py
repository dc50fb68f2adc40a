"""The leaderboard window with its rows, the rival page, and the rating window."""
from .widgets import call, centred, component, icon, image, label, node, page, stretch
from .widgets_game import my_button, recycling_list, ref, row_rect, value_text

RANKING = "UIRankingWindow"
ROW = (900, 160)


def rank_row(path, name="item"):
    """A leaderboard row; `path` is its path in the window (references are read from the window's root)."""
    item = f"{path}/itemGo"
    fields = {"_itemGo": ref(item), "_emptyGo": ref(f"{path}/emptyGo"), "_isPlayer": ref(f"{item}/isPlayer"),
              "_minciImg": ref(f"{item}/minciImg", "Image"), "_minciText": ref(f"{item}/minciText", "MyText"),
              "_countryImg": ref(f"{item}/countryImg", "Image"), "_nameText": ref(f"{item}/nameText", "MyText"),
              "_leveText": ref(f"{item}/leveText", "MyText"), "_seeBtn": ref(f"{item}/seeBtn", "MyButton"),
              "_selfRect": ref(path)}
    item_node = node("itemGo", stretch(), [image("fieldItem")], [
        node("isPlayer", stretch(), [image("rowHighlight", raycast=False)], active=False),
        icon("minciImg", centred((110, 110), at=(-375, 0)), "Textures/minCimedals/minCimedal1"),
        value_text("minciText", centred((120, 90), at=(-375, 0)), "999", size="small"),
        icon("countryImg", centred((110, 74), at=(-250, 0)), "Textures/country/country0", preserve_aspect=False),
        value_text("nameText", centred((390, 70), at=(10, 30)), "WWWWWWWWW..", size="small", align="MiddleLeft"),
        value_text("leveText", centred((390, 60), at=(10, -40)), "Lv.9999", size="small", align="MiddleLeft"),
        my_button("seeBtn", at=(320, 0), size=(220, 110), caption_id=2612),
    ])
    empty = node("emptyGo", stretch(), children=[
        node(f"dot{k}", centred((24, 24), at=(60 * (k - 1), 0)), [image("window", raycast=False)]) for k in range(3)
    ], active=False)
    return node(name, row_rect(ROW), [component("Image", color="#FFFFFF00", raycastTarget=False),
                                      component("UIRankingWindowItem", **fields)], [item_node, empty])


def ranking_window():
    panel = "bg"
    fields = {"_bgAll": ref(""), "_bg": ref(panel), "_closeBtn": ref(f"{panel}/closeBtn", "MyButton"),
              "_scrollRectEx": ref(f"{panel}/list", "ScrollRectEx"), "_selfItem": ref(f"{panel}/selfItem")}
    body = node(panel, centred((1000, 1500)), [image("window")], [
        label("title", centred((560, 100), at=(-100, 670)), 2611, size="title"),
        my_button("closeBtn", at=(350, 670), size=(220, 110), caption_id=2617),
        # The player's own element: it pulses once as the window opens.
        node("selfItem", centred((110, 110), at=(-440, 670)),
             [component("Image", sprite="Textures/minCimedals/minCimedal1", raycastTarget=False, preserveAspect=True),
              component("UIRankingWindowItem", _isItem=False)]),
        recycling_list("list", centred((ROW[0], 7 * 170), at=(0, 20)), f"{panel}/list",
                       rank_row(f"{panel}/list/Viewport/Content/item"), cell=ROW, padding=10, view_count=7,
                       draggable=False),
    ])
    # The backdrop closes the window; the panel takes its own taps.
    return page(RANKING, component(RANKING, **fields), image("dim"), component("Button"), children=[body])


def rank_game_page():
    name = "UIRankGamePage"
    top = "top"
    fields = {"_topRect": ref(top), "_lvTxt": ref(f"{top}/lvTxt", "MyText"),
              "_nameTxt": ref(f"{top}/nameTxt", "MyText"), "_bornTxt": ref(f"{top}/bornTxt", "MyText"),
              "_backBtn": ref(f"{top}/backBtn", "MyButton")}
    bar = node(top, {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 360]},
               [image("window")], [
                   value_text("lvTxt", centred((300, 90), at=(-330, -70)), "LV.9999", size="amount"),
                   value_text("nameTxt", centred((460, 80), at=(60, -30)), "WWWWWWWWW"),
                   value_text("bornTxt", centred((460, 70), at=(60, -120)), "Rebirth 99"),
                   my_button("backBtn", at=(400, -70), size=(220, 110), caption_id=2613),
               ])
    return page(name, component(name, **fields), children=[node("WindowContent", stretch()), bar])


def rating_window():
    name = "UIGoodReputationWindow"
    panel = "bgRect"
    stars = []
    for k in range(5):
        star_call = dict(call(name, "OnStarBtnClick"), arg=k)
        stars.append(node(f"star{k}", centred((140, 140), at=(-320 + 160 * k, 20)),
                          [component("Image", sprite="Textures/GoodReputation/starEmpty", preserveAspect=True),
                           component("MyButton", onClick=[star_call])]))
    fields = {"_bg": ref(""), "_bgRect": ref(panel), "_closeBtn": ref(f"{panel}/closeBtn", "MyButton"),
              "_confirmBtn": ref(f"{panel}/confirmBtn", "MyButton"),
              "_hadStarImg": "Textures/GoodReputation/starFull", "_notStarImg": "Textures/GoodReputation/starEmpty",
              "_starList": [ref(f"{panel}/stars/star{k}", "MyButton") for k in range(5)]}
    # Above the middle, so that the backdrop's own centre is open to a tap.
    body = node(panel, centred((900, 820), at=(0, 480)), [image("window")], [
        label("title", centred((800, 100), at=(0, 320)), 2614, size="title"),
        label("desc", centred((800, 150), at=(0, 185)), 2615, line_breaks=True),
        node("stars", centred((860, 160), at=(0, 0)), children=stars),
        my_button("confirmBtn", at=(-180, -270), caption_id=2616),
        my_button("closeBtn", at=(180, -270), caption_id=2617),
    ])
    return page(name, component(name, **fields), image("dim"), component("Button"), children=[body])


SCREENS = {
    "Prefabs/UI/RankingWindow/UIRankingWindow": ranking_window(),
    "Prefabs/UI/RankingWindow/UIRankGamePage": rank_game_page(),
    "Prefabs/UI/GoodReputationWindow/UIGoodReputationWindow_1": rating_window(),
}
