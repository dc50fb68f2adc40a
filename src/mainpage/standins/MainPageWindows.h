#pragma once
// The windows the main page opens, by the type it opens them with. Until a window's own issue builds it,
// its entry is a stand-in; the real window replaces the entry (and its stand-in template and registration).
#include "mainpage/standins/MainPageStandIn.h"
#include "windows/activity/UIGameResultWindow_Activity.h"
#include "windows/activity/UIActivityWindow.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/shop/UIShopPopup_Min.h"

namespace standin {
struct Ranking {};
struct Task {};
struct Setting {};
struct Skin {};
struct Build {};
struct PM {};
}  // namespace standin

using UIRankingWindow = MainPageStandIn<standin::Ranking>;
using UITaskWindow = MainPageStandIn<standin::Task>;
using UISettingWindow = MainPageStandIn<standin::Setting>;
using UISkinWindow = MainPageStandIn<standin::Skin>;
using UIBuildWindow = MainPageStandIn<standin::Build>;
using UIPMWindow = MainPageStandIn<standin::PM>;
