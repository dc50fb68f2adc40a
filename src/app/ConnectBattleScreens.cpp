/*
 * Fills the battle's hooks with functions that open windows on the current page. Open and Popup
 * return null when there is no controller or page, and the hooks that something waits on then
 * carry the flow forward themselves.
 */
#include "app/ConnectBattleScreens.h"

#include <memory>
#include <typeindex>

#include "battle/flow/BattleServices.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/popups/UIGoodReputationWindow.h"
#include "windows/result/UIGameResultWindow.h"
#include "windows/result/UILevelEndWindow.h"
#include "windows/result/UILoadingWindow.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/shop/UIShopPopup_Min.h"

namespace {

// The battle's windows open over the current one, which is hidden rather than closed.
template <class T>
T* Open(std::string_view path, const std::any& arg) {
  // The page is tested before OpenWindow is called, so a null result tells the caller to go on
  // without the window.
  UIController* ui = UIController::Instance();
  if (!ui || !ui->CurrentPage()) return nullptr;
  return ui->OpenWindow<T>(path, arg, false, true, false);
}

template <class T>
T* Popup(std::string_view path) {
  UIController* ui = UIController::Instance();
  if (!ui || !ui->CurrentPage()) return nullptr;
  return ui->OpenPopup<T>(path);
}

}  // namespace

void ConnectBattleScreens() {
  BattleServices& s = *BattleServices::Instance();
  s.openLevelEndWindow = [](std::function<void()> continuation) {
    // With no window to run the continuation later, it runs at once. The last test matters because
    // calling an empty std::function throws.
    if (!Open<UILevelEndWindow>(UIPrefabPath::UI_LevelEndWindow, continuation) && continuation)
      continuation();
  };
  s.openGameResultWindow = [](std::shared_ptr<GameOverData> result) {
    if (Open<UIGameResultWindow>(UIPrefabPath::UI_GameResultWindow, result)) return;
    // Stands in for the event of a result window closing, so that its listeners move on.
    CloseResultWindowArgs closed(EnumEventType::Event_Close_ResultWindow);  // nothing to wait for
    EventDispatcher::Instance()->TriggerEvent(closed);
  };
  s.openLoadingWindow = [] { Open<UILoadingWindow>(UIPrefabPath::UI_LoadingWindow, {}); };
  s.openGoodReputationWindow = [] { Popup<UIGoodReputationWindow>(UIPrefabPath::UI_GoodReputationWindow); };
  s.openRemoveAdsPopup = [] {
    UIController* ui = UIController::Instance();
    if (!ui || !ui->CurrentPage()) return;
    // An open UIShopPopup is closed first, so the small one does not open over it.
    if (ui->CurrentPage()->GetWindowByType(std::type_index(typeid(UIShopPopup))))
      ui->CloseWindowByType<UIShopPopup>();
    Popup<UIShopPopup_Min>(UIPrefabPath::UI_ShopPopup_Min);
  };
}
