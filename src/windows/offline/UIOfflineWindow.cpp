/*
 * Pays out the money and diamonds that PlayerMgr reports for the player's absence, once per
 * opening. InitWindow reads the amounts, fills the texts and clears the paid flag; after that the
 * plain button or a watched video leads into TakeRewards, which sets the flag. Each amount is
 * handed to the callback of a coin fly-in, so the player is credited when the effect calls back
 * and not at the tap. The ad-removal button follows a purchase event that is registered in awake
 * and removed again in onDestroy.
 */
#include "windows/offline/UIOfflineWindow.h"

#include <memory>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/IncomeConfigMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/template/Binder.h"
#include "engine/text/Format.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "platform/IAAMgr.h"
#include "platform/PlatformFactory.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIAnimation.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopPopup_Min.h"

namespace {

// Goes into both the video request and the click tracking, so the two carry the same tag.
constexpr const char* kVideoTag = "GameResultWindow";

// Also false while the manager or the player record is missing, so callers then treat the player
// as one without the purchase.
bool OwnsAllAdsRemoval() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() && players->GetIAPNoAllAd();
}

std::string PlainDigits(const Foundation::Long2& value) {
  return UnitConvertMgr::Instance()->GetIntValue(value, 0);
}

// Switches the whole scene object, not just the component, and skips a null one.
void SetShown(engine::Component* c, bool shown) {
  if (c) c->sceneObject().setActive(shown);
}

// Where a coin fly-in starts: the icon's place on the screen.
engine::Vector3 StartOf(const engine::Image* icon) {
  // Without an icon the fly-in starts at the origin, so the payment that rides on it is still
  // requested.
  return icon ? icon->transform().position() : engine::Vector3::zero();
}

}  // namespace

void UIOfflineWindow::awake() {
  UIWindow::awake();
  OpenAnimation.push_back(std::make_shared<ScaleInOutAnimation>(_bgRect.get(), 0.f, 1.f, engine::Ease::Linear,
                                                                UIAnimationSpeed::FASTER));
  // The click listeners hold this handle instead of the raw pointer, so a click that arrives after
  // the window is gone does nothing.
  engine::Handle<UIOfflineWindow> self(this);
  auto bind = [self](MyButton* button, void (UIOfflineWindow::*action)()) {
    if (!button) return;
    button->onClick.addListener([self, action] {
      if (UIOfflineWindow* window = self.get()) (window->*action)();
    });
  };
  bind(_videoBtn.get(), &UIOfflineWindow::OnVideoBtnClick);
  bind(_gainBtn.get(), &UIOfflineWindow::OnGainBtnClick);
  bind(_removeAdBtn.get(), &UIOfflineWindow::OnRemoveAdBtnClick);
  // The listener is built from the same method and object as in onDestroy, so that the removal
  // there matches this registration.
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_IAP_NoAllAds,
                                           Listener::of<&UIOfflineWindow::OnNoAllAds>(this));
}

void UIOfflineWindow::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_IAP_NoAllAds,
                           Listener::of<&UIOfflineWindow::OnNoAllAds>(this));
  UIWindow::onDestroy();
}

void UIOfflineWindow::InitWindow(const std::any&) {
  // Must be cleared for each opening, as TakeRewards pays nothing while it is set.
  _rewarded = false;
  SetShown(_gainBtn.get(), false);
  engine::Handle<UIOfflineWindow> self(this);
  // The callback looks the window up again, so one destroyed within the delay is left alone.
  Foundation::Timer::Instance()
      ->Register(kGainDelaySeconds,
                 [self](std::vector<std::any>&) {
                   if (UIOfflineWindow* window = self.get()) SetShown(window->_gainBtn.get(), true);
                 })
      .AddTo(&sceneObject());

  const auto& income = IncomeConfigMgr::Instance()->IncomeConfig();
  // Without an income row the factor is 1, and the video then pays the same as the plain button.
  _adTimes = income ? income->offlineAdMul : 1;
  PlayerMgr* players = PlayerMgr::Instance();
  if (MyText* time = _timeText.get()) {
    const std::string away = TimeUtils::secondsToString2(players->GetOfflineTime());
    time->setText(engine::text::format(LanguageCtrl::Instance()->GetLanguageById(kTimeTextId), away));
  }
  // Read once and kept, so the later payout is based on the figure shown here even if the
  // manager's value changes meanwhile.
  _rewardMoney = players->GetOfflineIncome();
  if (MyText* money = _moneyText.get()) money->setText("+" + PlainDigits(_rewardMoney));
  _rewardDiamond = players->GetOfflineDiamond();
  if (MyText* diamond = _diamondText.get()) diamond->setText("+" + PlainDigits(_rewardDiamond));
  GameGuideCtrl* guide = GameGuideCtrl::Instance();
  // Offered only to a player without the purchase who has finished the guide step; a missing guide
  // controller counts as not finished.
  ShowRemoveAdButton(!OwnsAllAdsRemoval() && guide && guide->CheckComplete(GuideType::UnlockBattery_103));
}

// Asks for the ownership again instead of taking the event itself as proof.
void UIOfflineWindow::OnNoAllAds(BaseEventArgs&) {
  ShowRemoveAdButton(!OwnsAllAdsRemoval());
}

void UIOfflineWindow::ShowRemoveAdButton(bool shown) {
  SetShown(_removeAdBtn.get(), shown);
}

void UIOfflineWindow::OnGainBtnClick() {
  TakeRewards(1);
}

void UIOfflineWindow::OnVideoBtnClick() {
  // Once the reward is paid, no further video is requested.
  if (_rewarded) return;
  engine::Handle<UIOfflineWindow> self(this);
  IAAMgr::Instance()->ShowRewardedVideo(kVideoTag, [self](bool watched) {
    UIOfflineWindow* window = self.get();
    // A reply for a window already paid (a second reply, a tap before it) pays and reports nothing.
    if (!watched || !window || window->_rewarded) return;
    // Only the report depends on the purchase; the multiplied reward below is paid in both cases.
    if (!OwnsAllAdsRemoval())
      PlatformFactory::Instance()->TAEventPropertie("qv_ad_show",
                                                    PlatformFactory::Properties{{"ad_pos", "offline"}});
    window->TakeRewards(window->_adTimes);
  });
  // Tracks the tap itself, so it does not depend on whether the video is watched.
  IAAMgr::Instance()->TrackRewardButtonClick(kVideoTag);
}

void UIOfflineWindow::OnRemoveAdBtnClick() {
  if (UIController* ui = UIController::Instance())
    ui->OpenPopup<UIShopPopup_Min>(UIPrefabPath::UI_ShopPopup_Min);
}

// The flag is set before anything is paid, so a call that comes in during the payout is turned
// away. With 500 money, 3 diamonds and a factor of 2, the payout is 1000 and 6.
void UIOfflineWindow::TakeRewards(int times) {
  if (_rewarded) return;
  _rewarded = true;
  RewardMoney(times);
  RewardDiamond(times);
}

void UIOfflineWindow::RewardMoney(int times) {
  // The amount travels with the fly-in: the window may be gone when it lands.
  const Foundation::Long2 amount = _rewardMoney * times;
  UIFxCtrl::Instance()->PlayAddCoinEffect(FxPrefabPath::fx_Coins, StartOf(_moneyImg.get()),
                                          EnumCoinType::Coin, [amount] {
                                            if (PlayerMgr* players = PlayerMgr::Instance())
                                              players->AddCoin(CoinType::money, amount);
                                          });
  CloseWindow();
}

// Zero diamonds start no effect and credit nothing, whereas RewardMoney plays its fly-in whatever
// the amount.
void UIOfflineWindow::RewardDiamond(int times) {
  if (_rewardDiamond > Foundation::Long2()) {
    const Foundation::Long2 amount = _rewardDiamond * times;
    UIFxCtrl::Instance()->PlayAddCoinEffect(FxPrefabPath::fx_Coins, StartOf(_diamondImg.get()),
                                            EnumCoinType::Diamond, [amount] {
                                              if (PlayerMgr* players = PlayerMgr::Instance())
                                                players->AddCoin(CoinType::diamond, amount);
                                            });
  }
  CloseWindow();
}

// Closes by type, and does nothing when the UI controller no longer exists.
void UIOfflineWindow::CloseWindow() {
  if (UIController* ui = UIController::Instance()) ui->CloseWindowByType<UIOfflineWindow>();
}

// The methods above test each button, text and icon before using it, so one left unfilled drops
// only its own part of the window.
void UIOfflineWindow::Bind(engine::Binder<UIOfflineWindow>& b) {
  b.field("_bgRect", &UIOfflineWindow::_bgRect)
      .field("_moneyImg", &UIOfflineWindow::_moneyImg)
      .field("_moneyText", &UIOfflineWindow::_moneyText)
      .field("_diamondImg", &UIOfflineWindow::_diamondImg)
      .field("_diamondText", &UIOfflineWindow::_diamondText)
      .field("_timeText", &UIOfflineWindow::_timeText)
      .field("_videoBtn", &UIOfflineWindow::_videoBtn)
      .field("_gainBtn", &UIOfflineWindow::_gainBtn)
      .field("_removeAdBtn", &UIOfflineWindow::_removeAdBtn);
}
