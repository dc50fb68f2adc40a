#include "app/AutoPlayWindows.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace {

// The button a player presses: the plain reward of the result windows (it shows after 2.5 s) and of the
// offline income, the new-weapon notice's confirm, the guide's tip; the rating window, the shop and its
// small popups, and the prompts are closed without buying or watching anything.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kAnswers = {{
    {"UIGameResultWindow", "Bg/GainBtn"},
    {"UIGameResultWindow_Activity", "Bg/GainBtn"},
    {"UINewWeaponWindow", "bgRect/confirmBtn"},
    {"UIGoodReputationWindow", "bgRect/closeBtn"},
    {"UIOfflineWindow", "bg/gainBtn"},
    {"UIGuideTipWindow", "bgImg/closeBtn"},
    {"UIShopPopup", "bg/top/CloseBtn"},
    {"UIShopPopup_Min", "bg/CloseBtn"},
    {"UIGotoShopPopup", "bg/CloseBtn"},
    {"UIShopPopupTip", "bg/CloseBtn"},
    {"UIShopMoneyPopupTip", "bg/CloseBtn"},
    {"UIShopBoomWindow", "bg/CloseBtn"},
    {"UIStrengthenWindow", "Panel/CloseBtn"},
    {"UINetworkWindow", "Panel/AgainBtn"},
    {"UITaskWindow", "Bg/CloseBtn"},
    {"UISettingWindow", "Bg/CloseBtn"},
    {"UISkinWindow", "Bg/CloseBtn"},
    {"MessageBox", "Panel/CancelButton"},
}};

// The level-end window and the loading window run the road on their timers, the interstitial's pause
// and the toast close by themselves; the guide's windows close when its finger is followed (the
// tap-anywhere hint of the first level stays until the second starts).
constexpr std::array<std::string_view, 8> kLeftToThemselves = {
    "UILevelEndWindow", "UILoadingWindow",      "UIInterVideoPop", "UITips",
    "UIGuideWindow",    "UIFXClickMapModel_Bg", "UIDescTips",      "UIFXUnlockBatteryTipModel_Bg",
};

}  // namespace

namespace autoplay {

std::string_view AnswerOf(std::string_view windowName) {
  for (const auto& [window, button] : kAnswers)
    if (window == windowName) return button;
  return {};
}

bool LeftToItself(std::string_view windowName) {
  return std::find(kLeftToThemselves.begin(), kLeftToThemselves.end(), windowName) != kLeftToThemselves.end();
}

UIWindow* TopWindow() {
  UIController* ui = UIController::Instance();
  UIPage* page = ui ? ui->CurrentPage() : nullptr;
  return page ? page->CurrentWindow() : nullptr;
}

}  // namespace autoplay

void AutoPlayWindowWatch::EachFrame() {
  const UIWindow* top = autoplay::TopWindow();
  if (top != _top) {
    _top = top;
    _frames = 0;
    return;
  }
  if (!top || !_stuck.empty() || autoplay::LeftToItself(top->sceneObject().name())) return;
  if (++_frames >= kStuckFrames) _stuck = top->sceneObject().name();
}
