/*
 * Adds the tasks, settings, skins, no-network and toast stops. Each script enters the main page
 * first, then takes a single Do step that opens its screen. Three share OpenFromMainPage, which
 * replaces the current window, while the network prompt opens as a popup and the toast goes
 * through TipsCtrl.
 */
#include "app/tour/TourStops.h"
#include "platform/TipsCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/popups/UINetworkWindow.h"
#include "windows/settings/UISettingWindow.h"
#include "windows/skins/UISkinWindow.h"
#include "windows/tasks/UITaskWindow.h"

namespace {

constexpr int kRestored = 185;

// As the main page's buttons open them, the current window closed first.
template <class T>
void OpenFromMainPage(std::string_view key) {
  // The empty braces pass no opening argument; the final true asks for the current window to
  // close.
  if (UIController* ui = UIController::Instance()) ui->OpenWindow<T>(key, {}, true);
}

void OpenNoNetwork() {
  if (UIController* ui = UIController::Instance())
    ui->OpenPopup<UINetworkWindow>(UIPrefabPath::UI_NetworkWindow);
}

}  // namespace

void AddTasksTourStops(ScreenTour& tour) {
  tour.Add("tasks", [](TourScript& script) {
    EnterMainPage(script);
    script.Do([] { OpenFromMainPage<UITaskWindow>(UIPrefabPath::UI_TaskWindow); });
  });
  tour.Add("settings", [](TourScript& script) {
    EnterMainPage(script);
    script.Do([] { OpenFromMainPage<UISettingWindow>(UIPrefabPath::UI_SettingWindow); });
  });
  tour.Add("skins", [](TourScript& script) {
    EnterMainPage(script);
    script.Do([] { OpenFromMainPage<UISkinWindow>(UIPrefabPath::UI_SkinWindow); });
  });
  tour.Add("no-network", [](TourScript& script) {
    EnterMainPage(script);
    script.Do(OpenNoNetwork);
  });
  tour.Add("toast", [](TourScript& script) {
    EnterMainPage(script);
    // The picture follows kSettleSeconds (0.6) after this step, so the toast must still be showing
    // then.
    script.Do([] { TipsCtrl::Instance()->ShowTips(kRestored); });
  });
}
