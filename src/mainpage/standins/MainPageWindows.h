#pragma once
// The windows the main page opens, by the type it opens them with. Until a window's own issue builds it,
// its entry is a stand-in; the real window replaces the entry (and its stand-in template and registration).
#include "mainpage/standins/MainPageStandIn.h"
#include "windows/activity/UIActivityWindow.h"
#include "windows/activity/UIGameResultWindow_Activity.h"
#include "windows/build/UIBuildWindow.h"
#include "windows/pm/UIPMWindow.h"
#include "windows/ranking/UIRankingWindow.h"
#include "windows/settings/UISettingWindow.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/shop/UIShopPopup_Min.h"
#include "windows/skins/UISkinWindow.h"
#include "windows/tasks/UITaskWindow.h"

namespace standin {}  // namespace standin
