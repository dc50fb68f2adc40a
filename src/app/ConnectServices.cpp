/*
 * Gives the network, tips and purchase controllers the functions they need from the screens above
 * them. Each Connect function builds a set of callbacks and moves it into its controller's
 * Configure. The callbacks look up the controller, page or pooled view when they run, so wiring
 * needs no open page.
 */
#include "app/ConnectServices.h"

#include "data/tables/PrefabName.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Clock.h"
#include "mainpage/guide/UIMainPageGuide.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "platform/IAPCtrl.h"
#include "platform/NetworkCtrl.h"
#include "platform/TipsCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/popups/UIDescTips.h"
#include "windows/popups/UINetworkWindow.h"
#include "windows/popups/UITipsModelPopup.h"
#include "windows/shop/UIShopMoneyPopupTip.h"

namespace {

// Null when the pool yields no object or the object lacks the component; both toast callbacks pass
// that on as a null result.
UITipsModelPopup* SpawnToast() {
  engine::SceneObject* view = engine::TemplatePool::shared().spawn(PrefabName::UITips);
  return view ? view->getComponent<UITipsModelPopup>() : nullptr;
}

void ConnectNetworkPopup() {
  NetworkCtrl::Popup popup;
  popup.open = [] {
    if (UIController* ui = UIController::Instance())
      ui->OpenPopup<UINetworkWindow>(UIPrefabPath::UI_NetworkWindow);
  };
  popup.close = [] {
    UIController* ui = UIController::getInstance();
    // Closing is skipped when no page is open.
    if (ui && ui->CurrentPage()) ui->CloseWindowByType<UINetworkWindow>();
  };
  NetworkCtrl::Instance()->Configure(std::move(popup));
}

void ConnectToasts() {
  TipsViews views;
  views.toast = [](TipsViews::Style style, const std::string& text, std::function<void()> done) {
    UITipsModelPopup* toast = SpawnToast();
    // The cast gives this return the same type as the one at the end, which a lambda with a
    // deduced return type requires. Here done is dropped without being called.
    if (!toast) return static_cast<engine::SceneObject*>(nullptr);
    if (style == TipsViews::Style::UseProp) {
      toast->InitUseProp(text, std::move(done));
    } else {
      toast->Init(text, std::move(done));
    }
    return &toast->sceneObject();
  };
  views.toastById = [](int contentId, std::function<void()> done) {
    UITipsModelPopup* toast = SpawnToast();
    if (!toast) return static_cast<engine::SceneObject*>(nullptr);
    // Same path as the text version, but the Init overload taking a content id is used.
    toast->Init(contentId, std::move(done));
    return &toast->sceneObject();
  };
  views.moneyPopup = [](GoodsType goods) {
    UIController* ui = UIController::Instance();
    auto* popup = ui ? ui->OpenPopup<UIShopMoneyPopupTip>(UIPrefabPath::UI_ShopMoneyPopupTip) : nullptr;
    // The popup is filled after it opens, and only if it did open.
    if (popup) popup->InitData(goods);
  };
  views.desc = [](const std::string& desc, engine::Transform* parent, engine::Vector2 pivot) {
    engine::SceneObject* view = engine::TemplatePool::shared().spawn(PrefabName::UIDescTips);
    // The view is tested inside the initialiser, so one null check covers both a failed spawn and
    // a missing component.
    if (UIDescTips* bubble = view ? view->getComponent<UIDescTips>() : nullptr)
      bubble->InitData(desc, parent, pivot);
  };
  views.onGuidePage = [] {
    UIController* ui = UIController::getInstance();
    // False when there is no controller, no page or a page of another kind, since dynamic_cast of
    // a null pointer gives null.
    return ui && dynamic_cast<UIMainPageGuide*>(ui->CurrentPage()) != nullptr;
  };
  TipsCtrl::Instance()->Configure(std::move(views));
}

}  // namespace

void ConnectServiceControllers() {
  ConnectNetworkPopup();
  ConnectToasts();
  // The purchase controller's question is answered afresh on each call, and the answer is no until
  // a guide controller exists and reports that step complete.
  IAPCtrl::Instance()->Configure(IAPCtrl::Services{[] {
    return GameGuideCtrl::Instance() &&
           GameGuideCtrl::Instance()->CheckComplete(GuideType::UnlockBattery_103);
  }});
}
