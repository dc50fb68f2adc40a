/*
 * Adds the shop's screens to the tour. The table in AddShopTourStops pairs a screen name with a
 * plain opener function, and each stop's script enters the main page before running its opener as
 * a Do step. The openers ask for the UIController only when that step runs, because every stop
 * boots the start-up afresh after the table is built.
 */
#include "app/tour/TourStops.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/PropConfigMgr.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIGotoShopPopup.h"
#include "windows/shop/UIShopBoomWindow.h"
#include "windows/shop/UIShopMoneyPopupTip.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/shop/UIShopPopupTip.h"
#include "windows/shop/UIShopPopup_Min.h"

namespace {

// Each screen as its opener opens it: by type and key, then the opener's fill.
template <class T>
T* Popup(std::string_view key) {
  UIController* ui = UIController::Instance();
  // Null without a controller, so openers that fill their popup test the result before InitData.
  return ui ? ui->OpenPopup<T>(key) : nullptr;
}

void OpenShop() {
  Popup<UIShopPopup>(UIPrefabPath::UI_ShopPopup);
}

void OpenSmallShop() {
  Popup<UIShopPopup_Min>(UIPrefabPath::UI_ShopPopup_Min);
}

void OpenGotoShop() {
  if (auto* prompt = Popup<UIGotoShopPopup>(UIPrefabPath::UI_GotoShopPopup))
    prompt->InitData(nullptr, CoinType::diamond);
}

// Goes through OpenWindow, not the Popup helper, because the window takes the boom prop's config
// as its opening argument.
void OpenBoomWindow() {
  UIController* ui = UIController::Instance();
  if (ui)
    ui->OpenWindow<UIShopBoomWindow>(UIPrefabPath::UI_ShopBoomWindow,
                                     PropConfigMgr::Instance()->GetPropConfigByType(PropType::boom));
}

void OpenMoneyTip() {
  if (auto* tip = Popup<UIShopMoneyPopupTip>(UIPrefabPath::UI_ShopMoneyPopupTip))
    tip->InitData(GoodsType::Gold);
}

void OpenGoldTip() {
  if (auto* tip = Popup<UIShopPopupTip>(UIPrefabPath::UI_ShopPopupTip))
    tip->InitData(nullptr, AssetHelper::GetCoinTypePic("money"), Foundation::Long2(5000),
                  Foundation::Long2(50));
}

}  // namespace

void AddShopTourStops(ScreenTour& tour) {
  const std::pair<const char*, void (*)()> stops[] = {
      {"shop", OpenShop},
      {"shop-small", OpenSmallShop},
      {"goto-shop", OpenGotoShop},
      {"shop-bomb", OpenBoomWindow},
      {"shop-free-coins", OpenMoneyTip},
      {"shop-gold", OpenGoldTip},
  };
  for (const auto& [screen, open] : stops) {
    // Captures the function pointer by value: the script runs after this function has returned and
    // `stops` is gone.
    tour.Add(screen, [open](TourScript& script) {
      EnterMainPage(script);
      script.Do(open);
    });
  }
}
