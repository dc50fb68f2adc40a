/*
 * Offers a prop for diamonds or for a rewarded video. InitWindow takes the prop's config and the
 * price, and both buttons end in UseProp followed by OnCloseBtnClick. The diamond path charges
 * first, while the video path waits for the ad's result. Without a config neither path uses a
 * prop.
 */
#include "windows/shop/UIShopBoomWindow.h"

#include <memory>

#include "battle/props/PropCtrl.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/WexCommonUtilMgr.h"
#include "engine/ui/Image.h"
#include "platform/IAAMgr.h"
#include "platform/TipsCtrl.h"
#include "ui/UIController.h"
#include "windows/shop/ShopGoods.h"

void UIShopBoomWindow::awake() {
  UIWindow::awake();
  if (engine::Button* button = _diamondBtn.get())
    _diamondBtnImage = engine::Handle<engine::Image>(button->sceneObject().getComponent<engine::Image>());
  OnClose.addListener([] { ShopGoods::RaiseItemAnimationBack(); });
}

void UIShopBoomWindow::InitWindow(const std::any& arg) {
  // The prop may arrive by value or by shared pointer. The pointer form of any_cast gives null on
  // another type, so an argument of neither kind leaves the earlier config in place.
  if (const auto* config = std::any_cast<PropConfig>(&arg)) _propConfig = *config;
  if (const auto* config = std::any_cast<std::shared_ptr<PropConfig>>(&arg); config && *config)
    _propConfig = **config;
  const auto& common = WexCommonUtilMgr::Instance()->CommonUtil();
  _price = common ? ShopGoods::Amount(common->boomDiamondNum) : Foundation::Long2::zero;
  ShopGoods::SetText(_diamondBtn_text, ShopGoods::Float(_price));
  PlayerMgr* players = ShopGoods::Players();
  const bool affordable = players && players->IsEnoughCoin(CoinType::diamond, _price);
  if (engine::Image* face = _diamondBtnImage.get()) {
    // The colour is remembered once, so a repeated InitWindow greys the original and not an
    // already grey face: 0.8 becomes 0.36 every time, not 0.162 on the second.
    if (!_faceColor) _faceColor = face->color();
    const engine::Color c = *_faceColor;
    // The unaffordable look: the button's own colour, greyed.
    face->setColor(affordable ? c : engine::Color(c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a));
  }
}

void UIShopBoomWindow::OnDiamondBtnClick() {
  if (IsClosing() || !IsActive()) return;  // a second tap on a closing or closed screen
  PlayerMgr* players = ShopGoods::Players();
  if (!players || !_propConfig) return;
  // Greying changes only the colour and the button still takes taps, so the balance is tested
  // again here before the charge.
  if (!players->IsEnoughCoin(CoinType::diamond, _price)) {
    if (TipsCtrl* tips = TipsCtrl::Instance()) tips->ShowUsePropTips(ShopGoods::Text(74));
    return;
  }
  players->CutCoin(CoinType::diamond, _price);
  UseProp();
  OnCloseBtnClick();
}

void UIShopBoomWindow::OnVedioBtnClick() {
  if (IsClosing() || !IsActive()) return;  // a second tap on a closing or closed screen
  IAAMgr* ads = IAAMgr::Instance();
  if (ads->IsRewardLoaded() && _propConfig) {
    // The window may be gone when the video ends, so the callback holds a handle.
    engine::Handle<UIShopBoomWindow> self(this);
    ads->ShowRewardedVideo("shopboom", [self](bool result) {
      UIShopBoomWindow* window = self.get();
      // An unfinished video or a vanished window uses no prop, and the window, if still there,
      // stays open.
      if (!result || !window) return;
      window->UseProp();
      window->OnCloseBtnClick();
    });
  }
  // Runs for every tap that passes the first test, whether or not a video was ready.
  ads->TrackRewardButtonClick("shopboom");
}

// Starts the prop through PropCtrl before raising the events, so listeners hear of it after
// UsePropBegin has returned. The first event carries the type and operand, the second the type
// alone. Both are raised even when there is no PropCtrl.
void UIShopBoomWindow::UseProp() {
  if (!_propConfig) return;
  if (PropCtrl* props = PropCtrl::Instance()) props->UsePropBegin(_propConfig->type, _propConfig->operand);
  EventArgsTwo<PropType, float> using_(EnumEventType::Event_Prop_Useing, _propConfig->type,
                                       _propConfig->operand);
  EventDispatcher::Instance()->TriggerEvent(using_);
  EventArgsOne<PropType> start(EnumEventType::Event_Prop_Start, _propConfig->type);
  EventDispatcher::Instance()->TriggerEvent(start);
}

void UIShopBoomWindow::OnCloseBtnClick() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIShopBoomWindow>();
  ShopGoods::RaiseItemAnimationBack();
}

void UIShopBoomWindow::Bind(engine::Binder<UIShopBoomWindow>& b) {
  // The names are strings that the template refers to, so a renamed member must keep its string,
  // odd spelling included.
  b.field("_diamondBtn", &UIShopBoomWindow::_diamondBtn)
      .field("_diamondBtn_text", &UIShopBoomWindow::_diamondBtn_text)
      .method("OnDiamondBtnClick", &UIShopBoomWindow::OnDiamondBtnClick)
      .method("OnVedioBtnClick", &UIShopBoomWindow::OnVedioBtnClick)
      .method("OnCloseBtnClick", &UIShopBoomWindow::OnCloseBtnClick);
}
