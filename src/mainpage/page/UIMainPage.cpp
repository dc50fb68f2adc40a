/*
 * Runs the main page: the money, diamond and piece counters, the shortcut to the next cannon, the
 * bottom tabs, the level strip and the red dots. Creation binds the buttons and subscribes the
 * handlers; InitPage then fills the page from the player's data, and later events refresh the
 * parts they concern. Tab changes and slides are raised as events that the page itself also
 * listens to, so the subscriptions must be in place before InitPage runs. Tweens and listeners
 * hold handles to the page and look it up again when they fire.
 */
#include "mainpage/page/UIMainPage.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "battle/BattleEvents.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/NTPDate.h"
#include "core/VibrationCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/BallMgr.h"
#include "data/tables/UnitConvertMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/math/Rect.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "mainpage/guide/UIGuideWindow.h"
#include "mainpage/levelstrip/UIMainPageTopLvItem.h"
#include "mainpage/shared/PageCommon.h"
#include "mainpage/standins/MainPageWindows.h"
#include "mainpage/tips/UIMainPageTip.h"
#include "ui/EventTriggerListener.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"

namespace {

constexpr float kMoneyPulseScale = 1.4f;
constexpr float kMoneyPulseUp = 0.1f;
constexpr float kMoneyPulseDown = 0.05f;
constexpr float kDiamondPulseUp = 0.2f;
constexpr float kDiamondPulseDown = 0.1f;
constexpr int kLowestOwnOrder = 2;  // below it a bar draws with the page (order 1)

// These three shortcuts use Instance() without a null test, so the player manager and the
// dispatcher must exist before the page wakes.
PlayerMgr& Players() {
  return *PlayerMgr::Instance();
}
Player& ThePlayer() {
  return PlayerMgr::Instance()->player();
}
EventDispatcher& Events() {
  return *EventDispatcher::Instance();
}

void Check(const engine::Handle<RedDotItem>& dot) {
  if (RedDotItem* item = dot.get()) item->Check();
}

void SetShown(const engine::Handle<engine::SceneObject>& go, bool shown) {
  if (engine::SceneObject* object = go.get()) object->setActive(shown);
}

// For a bound component this switches the whole scene object that carries it, children included,
// and not just the component.
template <class C>
void SetShown(const engine::Handle<C>& component, bool shown) {
  if (C* c = component.get()) c->sceneObject().setActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- creation

void UIMainPage::awake() {
  FitTopBar();
  BindButtons();
  AddListeners();
}

void UIMainPage::update() {
  FitTopBar();
}

void UIMainPage::onDestroy() {
  RemoveListeners();
  DestoryActivityTimer();
}

void UIMainPage::FitTopBar() {
  PageCommon::FitTopBar(_topRect.get(), kDesignHeight);
}

// The shop is reached from the shop button, the plus button and a touch on the diamond bar.
// Handlers that a template calls by name are registered in Bind instead.
void UIMainPage::BindButtons() {
  using PageCommon::BindClick;
  BindClick(*this, _rankingBtn, &UIMainPage::OnRankingBtnClick);
  BindClick(*this, _taskBtn, &UIMainPage::OnTaskBtnClick);
  BindClick(*this, _settingBtn, &UIMainPage::OnSettingBtnClick);
  BindClick(*this, _unfoldBtn, &UIMainPage::OnUnfoldBtnClick);
  BindClick(*this, _closePanelBtn, &UIMainPage::OnClosePanelBtnClick);
  BindClick(*this, _beToUnlockBtn, &UIMainPage::OnBeToUnlockBtnClick);
  BindClick(*this, _shopBtn, &UIMainPage::OnShopBtnClick);
  BindClick(*this, _addDiamondBtn, &UIMainPage::OnShopBtnClick);
  BindClick(*this, _skinBtn, &UIMainPage::OnSkinBtnClick);
  BindClick(*this, _removeAdsBtn, &UIMainPage::OnRemoveAdsBtnClick);
  BindClick(*this, _buildBtn, &UIMainPage::OnBuildBtnClick);
  // A touch on the background does nothing; one on the diamond bar opens the shop.
  if (UIDepth* diamond = _diamondBg.get())
    PageCommon::BindTouch(*this, &diamond->sceneObject(), &UIMainPage::OnAddDiamondBtnClick);
}

// Wraps a member function so that it runs only while the page's handle still resolves. The handler
// pointer is captured by value, so one helper serves all the subscriptions.
void UIMainPage::Listen(EnumEventType type, void (UIMainPage::*handler)(BaseEventArgs&)) {
  engine::Handle<UIMainPage> self(this);
  Listener listener = Events().AddListener(type, Listener::lambda([self, handler](BaseEventArgs& args) {
                                             if (UIMainPage* page = self.get()) (page->*handler)(args);
                                           }));
  // The listener that the dispatcher returned is stored with its type, because RemoveListeners
  // needs both to take the subscription off again.
  _listeners.push_back({type, listener});
}

// Meant to run once per page: a second call would add a second set of subscriptions and every
// handler would run twice per event. Several events share a handler where the same part needs
// refreshing, such as the three task events that recheck one dot.
void UIMainPage::AddListeners() {
  using E = EnumEventType;
  Listen(E::Event_Player_Money, &UIMainPage::UpdateMoney);
  Listen(E::Event_Player_Diamond, &UIMainPage::UpdateDiamond);
  Listen(E::Event_Player_Piece, &UIMainPage::UpdatePiece);
  Listen(E::Event_MainPage_UnlockSkill, &UIMainPage::OnUnlockSkill);
  Listen(E::Event_MainPage_UpgradeSkill, &UIMainPage::OnUnlockSkill);
  Listen(E::Event_Task_Daily_GainReward, &UIMainPage::InitTaskBtnRedHot);
  Listen(E::Event_Task_Ach_GainReward, &UIMainPage::InitTaskBtnRedHot);
  Listen(E::Event_Task_Finish, &UIMainPage::InitTaskBtnRedHot);
  Listen(E::Event_MainPage_UpgradePveLv, &UIMainPage::OnGameWinNextLv);
  Listen(E::Event_MainPage_DownBtnClick, &UIMainPage::OnDownBtnClick);
  Listen(E::Event_MainPage_UnlockBattery, &UIMainPage::OnUnlockBattery);
  Listen(E::Event_MainPage_UpgradeBattery, &UIMainPage::OnMainPageUpgradeBattery);
  Listen(E::Event_Game_StarBoomEnd, &UIMainPage::OnNextCheckPoint);
  Listen(E::Event_Game_Start, &UIMainPage::OnGameStart);
  Listen(E::Event_Prop_Start, &UIMainPage::OnShowBuffTip);
  Listen(E::Event_Player_PurgeDataEnd, &UIMainPage::OnPurgeDataEnd);
  Listen(E::Event_Guide_MainPageClickGuide, &UIMainPage::OnMainPageClickGuide);
  Listen(E::Event_Guide_StartGuide, &UIMainPage::OnGameStartGuide);
  Listen(E::Event_IAP_NoAllAds, &UIMainPage::OnRemoveAllAds);
  Listen(E::Event_IAP_NoAds, &UIMainPage::OnRemoveAds);
  Listen(E::Event_MainPage_WatchAdsGetConis, &UIMainPage::OnWatchAdsGetConis);
  Listen(E::Event_Game_ChangeModel, &UIMainPage::OnChangeGameModel);
  Listen(E::Event_Activity_ProgressUpgrade, &UIMainPage::OnActivityProgressUpgrade);
  Listen(E::Event_Activity_End, &UIMainPage::OnActivityEnd);
  Listen(E::Event_MainPage_ItemAnimation, &UIMainPage::OnItemAnim);
}

// Clearing the list afterwards means a second call has no subscription left to remove.
void UIMainPage::RemoveListeners() {
  EventDispatcher* events = EventDispatcher::Instance();
  for (const Subscription& s : _listeners) events->RemoveListener(s.type, s.listener);
  _listeners.clear();
}

// ---------------------------------------------------------------- InitPage

void UIMainPage::InitPage(const std::any&) {
  // The items are sent away before the page is filled and called home as the last step, so the
  // filling happens between the two events. Unlike SlideOut, this one passes true as its last
  // argument.
  MainPageItemAnimationArgs away(EnumEventType::Event_MainPage_ItemAnimation, false, true);
  Events().TriggerEvent(away);
  SetShown(_activityGo, false);
  PlaceBottomArea();
  ShowMoneyText();
  ShowDiamondText();
  ShowPieceText();
  // Each of these goes through OnDownBtnClick like a real tab press, which shows the panel and
  // leaves Power as the current tab.
  RaiseDownBtnClick(CurrentBtnType::Prop);
  RaiseDownBtnClick(CurrentBtnType::Power);
  // Battery is then written straight into both fields, with no event: it counts as the open tab,
  // and it is also the one to return to after folding.
  _currentBtnType = CurrentBtnType::Battery;
  _lastBtnType = static_cast<int>(CurrentBtnType::Battery);
  RefreshNextCannon();
  RebuildSkillBar();
  // UIMainPageLvItem cells work out their levels from this value, so it starts at the player's
  // level.
  _lastLv = ThePlayer().pveLv;
  InitLvScollList();
  SetShown(_TipContenGo, false);
  MainPageItemAnimationArgs home(EnumEventType::Event_MainPage_ItemAnimation, true, false);
  Events().TriggerEvent(home);
}

// ---------------------------------------------------------------- the top bar's buttons

void UIMainPage::SlideOut() {
  // The page moves nothing here itself; the listeners of this event do the sliding. The page hears
  // it too, and OnItemAnim rechecks the power tab's dot on every slide, out or in.
  MainPageItemAnimationArgs away(EnumEventType::Event_MainPage_ItemAnimation, false, false);
  Events().TriggerEvent(away);
}

void UIMainPage::SlideIn() {
  MainPageItemAnimationArgs home(EnumEventType::Event_MainPage_ItemAnimation, true, false);
  Events().TriggerEvent(home);
}

void UIMainPage::OnRankingBtnClick() {
  SlideOut();
  UIController::Instance()->OpenWindow<UIRankingWindow>(UIPrefabPath::UI_RankingWindow, false);
}

void UIMainPage::OnTaskBtnClick() {
  SlideOut();
  // Counted before the window opens, so the tasks already include the time up to this click.
  CountOnlineTime();
  UIController::Instance()->OpenWindow<UITaskWindow>(UIPrefabPath::UI_TaskWindow);
}

// The seconds since the last count reach the online-time tasks and the count starts again now; the manager
// keeps them in 64 bits and never below 0, so a clock set back adds nothing.
void UIMainPage::CountOnlineTime() {
  Players().CountOnlineTime(true);
}

void UIMainPage::OnSettingBtnClick() {
  SlideOut();
  UIController::Instance()->OpenWindow<UISettingWindow>(UIPrefabPath::UI_SettingWindow);
}

void UIMainPage::OnShopBtnClick() {
  SlideOut();
  UIController::Instance()->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup);
}

void UIMainPage::OnAddDiamondBtnClick() {
  OnShopBtnClick();
}

void UIMainPage::OnRemoveAdsBtnClick() {
  SlideOut();
  UIController::Instance()->OpenPopup<UIShopPopup_Min>(UIPrefabPath::UI_ShopPopup_Min);
}

void UIMainPage::OnSkinBtnClick() {
  SlideOut();
  UIController::Instance()->OpenWindow<UISkinWindow>(UIPrefabPath::UI_SkinWindow);
}

void UIMainPage::OnActivityBtnClick() {
  SlideOut();
  UIController::Instance()->OpenWindow<UIActivityWindow>(UIPrefabPath::UI_ActivityWindow);
}

// Opens over the page without SlideOut, unlike the top bar's buttons, so the page's items stay in
// place.
void UIMainPage::OnBuildBtnClick() {
  UIController::Instance()->OpenPopup<UIBuildWindow>(UIPrefabPath::UI_BuildWindow);
}

void UIMainPage::OnPMBgClick() {
  UIController::Instance()->OpenWindow<UIPMWindow>(UIPrefabPath::UI_PMWindow);
}

// ---------------------------------------------------------------- counters

void UIMainPage::UpdateMoney(BaseEventArgs&) {
  // The flag lets one pulse run at a time. Ten changes within 0.15 s give one pulse and one
  // vibration, while the text and the cannon's progress below are still refreshed ten times.
  if (!_isChangingMoney) {
    if (UIDepth* bar = _moneyBg.get()) {
      _isChangingMoney = true;
      if (ThePlayer().isVibrate)
        Foundation::VibrationCtrl::Instance()->TriggerVibrate(kVibrateMs, kVibrateAmplitude);
      engine::Handle<UIMainPage> self(this);
      engine::Transform& t = bar->transform();
      engine::tween::scale(t, kMoneyPulseScale, kMoneyPulseUp)
          .setEase(engine::Ease::Linear)
          .onComplete([self] {
            UIMainPage* page = self.get();
            // The page or its bar may be gone by the time the growing ends, so both are looked up
            // again before the second tween starts.
            if (!page || !page->_moneyBg.get()) return;
            engine::tween::scale(page->_moneyBg->transform(), 1.f, kMoneyPulseDown)
                .setEase(engine::Ease::Linear)
                .onComplete([self] {
                  if (UIMainPage* p = self.get()) {
                    // The flag is released only once the bar is back at its normal size, so the
                    // next pulse cannot start from a half-shrunk bar. The dots are rechecked here
                    // too, once per pulse and not on every coin.
                    p->_isChangingMoney = false;
                    p->InitBatteryRedDot();
                  }
                });
          });
    }
  }
  ShowMoneyText();
  SetNextBatteryProgress();
}

void UIMainPage::UpdateDiamond(BaseEventArgs&) {
  // Works like the money pulse, without the vibration. OutBack easing overshoots its target, so
  // the bar briefly passes 1.4 on the way up and dips below 1 on the way down before settling.
  if (!_isChangingDiamond) {
    if (UIDepth* bar = _diamondBg.get()) {
      _isChangingDiamond = true;
      engine::Handle<UIMainPage> self(this);
      engine::tween::scale(bar->transform(), kMoneyPulseScale, kDiamondPulseUp)
          .setEase(engine::Ease::OutBack)
          .onComplete([self] {
            UIMainPage* page = self.get();
            if (!page || !page->_diamondBg.get()) return;
            engine::tween::scale(page->_diamondBg->transform(), 1.f, kDiamondPulseDown)
                .setEase(engine::Ease::OutBack)
                .onComplete([self] {
                  if (UIMainPage* p = self.get()) {
                    p->_isChangingDiamond = false;
                    p->InitBatteryRedDot();
                  }
                });
          });
    }
  }
  ShowDiamondText();
  SetNextBatteryProgress();
}

void UIMainPage::UpdatePiece(BaseEventArgs&) {
  ShowPieceText();
  Check(_buildBtn_redDot);
}

void UIMainPage::ShowMoneyText() {
  engine::Text* text = _moneyText.get();
  if (!text) return;
  std::string shown = UnitConvertMgr::Instance()->GetIntValue(ThePlayer().money, 0);
  // The comparison is made on the formatted string, so a change of balance that looks the same on
  // screen does not touch the text component.
  if (shown == _shownMoney) return;
  _shownMoney = std::move(shown);
  text->setText(_shownMoney);
}

void UIMainPage::ShowDiamondText() {
  engine::Text* text = _diamondText.get();
  if (!text) return;
  std::string shown = UnitConvertMgr::Instance()->GetIntValue(ThePlayer().diamond, 0);
  if (shown == _shownDiamond) return;
  _shownDiamond = std::move(shown);
  text->setText(_shownDiamond);
}

void UIMainPage::ShowPieceText() {
  if (engine::Text* text = _pieceText.get()) text->setText(std::to_string(Players().BuildPieceCount()));
}

// Orders of 0, 1 or less all become 1, the page's own order; 2 and above are passed on as they
// are. An unbound bar is skipped.
void UIMainPage::SetBgOrder(UIDepth* depth, int order) {
  if (depth) depth->SetSortingOrder(order < kLowestOwnOrder ? 1 : order);
}

void UIMainPage::SetMoneyBgOrder(int order) {
  SetBgOrder(_moneyBg.get(), order);
}

void UIMainPage::SetDiamondBgOrder(int order) {
  SetBgOrder(_diamondBg.get(), order);
}

void UIMainPage::SetPropBtnBg(int order) {
  SetBgOrder(_propBtn.get(), order);
}

// Gives null when the prop button is not bound, so callers have to test the result.
engine::Transform* UIMainPage::GetPropBtnClick() const {
  UIDepth* prop = _propBtn.get();
  return prop ? &prop->transform() : nullptr;
}

// Until the coin fly-ins are built, the pieces arrive at once.
void UIMainPage::PlayAddGetBuidlPieceAnim() {
  engine::Handle<UIMainPage> self(this);
  engine::tween::delayedCall(&sceneObject(), 0.f, [self] {
    if (UIMainPage* page = self.get()) {
      page->ShowPieceText();
      Check(page->_buildBtn_redDot);
    }
  });
}

// ---------------------------------------------------------------- badges and the next-cannon shortcut

void UIMainPage::InitTaskBtnRedHot(BaseEventArgs&) {
  Check(_taskBtn_redDot);
}

// Runs at the end of each counter pulse as well as after an unlock or upgrade, because what the
// player can afford changes in all of these cases.
void UIMainPage::InitBatteryRedDot() {
  Check(_beToUnlock_redDot);
  Check(_beToUnlock_redDot2);
  CheckTabBadges();
}

void UIMainPage::CheckTabBadges() {
  Check(_batteryBtn_redDot);
  Check(_powerBtn_redDot);
  Check(_propBtn_redDot);
  Check(_activityBtn_redDot);
}

void UIMainPage::OnUnlockBattery(BaseEventArgs&) {
  RefreshNextCannon();
}

void UIMainPage::OnMainPageUpgradeBattery(BaseEventArgs&) {
  InitBatteryRedDot();
}

// The number of cannons owned serves as the index of the next one: with 3 decks the next is
// balls[3], the fourth in the table. This holds only while cannons are unlocked in table order.
// With all of them owned it returns before choosing one.
void UIMainPage::RefreshNextCannon() {
  InitBatteryRedDot();
  SetShown(_beToUnlockGo, false);
  const auto& balls = BallMgr::Instance()->balls;
  const size_t unlocked = ThePlayer().ballDecks.size();
  if (unlocked >= balls.size()) return;
  _nextBall = balls[unlocked];
  if (engine::Image* image = _beUnlockIcon.get())
    image->setSprite(AssetHelper::GetBatteryPic(_nextBall->icon));
  SetNextBatteryProgress();
}

// Switches the shortcut between two looks. When the price can be paid, the description, the
// amounts and the mask go away and the button wobbles; otherwise it stands still and shows how
// much is missing. Each change of money or diamonds calls it, so it must stand being repeated in
// the same state.
void UIMainPage::SetNextBatteryProgress() {
  if (!_nextBall) return;
  const Foundation::Long2 price(_nextBall->price);
  if (Players().IsEnoughCoin(_nextBall->coinType, price)) {
    SetShown(_unlockBtnDescGo, false);
    SetShown(_beUnlockProcessText, false);
    if (engine::Image* mask = _beUnlockMask.get()) mask->setFillAmount(0.f);
    // Without this test every coin gained would restart the wobble from its first swing.
    if (!_sequenceUnlockBtDT.isActive()) PlayUnlockBtnAnim();
    return;
  }
  // The balance is taken in the currency the cannon is sold for, so that the mask and the text
  // compare like with like.
  const Foundation::Long2& balance =
      _nextBall->coinType == CoinType::money ? ThePlayer().money : ThePlayer().diamond;
  StopUnlockBtnAnim();
  SetShown(_unlockBtnDescGo, true);
  SetShown(_beUnlockProcessText, true);
  // A store-only kind is priced 0: no balance counts towards it, and dividing by it would log an error.
  const float missing = price > Foundation::Long2::zero ? 1.f - (balance / price).x : 1.f;
  // The mask is fuller the more is missing: a price of 0 gets a full mask of 1, while an
  // affordable one has already been given 0 above.
  if (engine::Image* mask = _beUnlockMask.get()) mask->setFillAmount(missing);
  if (engine::Text* text = _beUnlockProcessText.get()) {
    const UnitConvertMgr& units = *UnitConvertMgr::Instance();
    text->setText(units.GetFloatValue(balance, 2) + "/" + units.GetFloatValue(price, 2));
  }
}

// One pass is five turns of 0.1 s, ending upright, and then a pause of 1 s. Yoyo plays every
// second pass backwards, so pauses and swings meet in pairs: about 2 s of rest, then 1 s of
// wobble. The loop is endless and runs until StopUnlockBtnAnim kills it.
void UIMainPage::PlayUnlockBtnAnim() {
  engine::RectTransform* rect = _unlockBtnRect.get();
  if (!rect) return;
  rect->setLocalEulerAngles(engine::Vector3::zero());
  _sequenceUnlockBtDT = engine::tween::sequence(&rect->sceneObject());
  for (float z : {-5.f, 5.f, -5.f, 5.f, 0.f})
    _sequenceUnlockBtDT.append(engine::tween::localRotate(*rect, engine::Vector3(0.f, 0.f, z), 0.1f));
  _sequenceUnlockBtDT.appendInterval(1.f);
  _sequenceUnlockBtDT.setLoops(-1, engine::LoopType::Yoyo);
}

void UIMainPage::StopUnlockBtnAnim() {
  if (_sequenceUnlockBtDT.isActive()) _sequenceUnlockBtDT.kill();
  // A killed sequence stops wherever it was, perhaps tilted by 5 degrees, so the button is set
  // upright by hand.
  if (engine::RectTransform* rect = _unlockBtnRect.get()) rect->setLocalEulerAngles(engine::Vector3::zero());
}

void UIMainPage::OnWatchAdsGetConis(BaseEventArgs&) {
  Check(_shopBtn_redDot);
}

void UIMainPage::OnActivityEnd(BaseEventArgs&) {
  Check(_activityBtn_redDot);
}

void UIMainPage::OnItemAnim(BaseEventArgs&) {
  Check(_powerBtn_redDot);
}

// ---------------------------------------------------------------- bottom area

void UIMainPage::RaiseDownBtnClick(CurrentBtnType type) {
  // Tabs are changed by raising this event and not by setting the fields, so that OnDownBtnClick
  // and any other listener see the same change.
  MainPageDownBtnClickArgs click(EnumEventType::Event_MainPage_DownBtnClick, type);
  Events().TriggerEvent(click);
}

// Looks once per frame until the panel is folded, then runs the callback; if it is folded already,
// the loop does not wait at all. The callback is taken by value so that it lives in the
// coroutine's frame: a reference could dangle after the first suspension.
engine::Routine UIMainPage::WaitforCurBtnType(std::function<void()> callback) {
  while (_currentBtnType != CurrentBtnType::None) co_await engine::NextFrame{};
  if (callback) callback();
}

void UIMainPage::OnDownBtnClick(BaseEventArgs& args) {
  auto* click = dynamic_cast<MainPageDownBtnClickArgs*>(&args);
  if (!click) return;
  // The open tab is remembered only on folding, and before _currentBtnType is overwritten below.
  // Closing on Power stores Power as the last tab and None as the current one, and the unfold
  // button then raises Power again.
  if (click->param1 == CurrentBtnType::None) _lastBtnType = static_cast<int>(_currentBtnType);
  SetShown(_btnPanel, click->param1 != CurrentBtnType::None);
  CheckTabBadges();
  _currentBtnType = click->param1;
}

void UIMainPage::OnUnfoldBtnClick() {
  // Does nothing while the panel is open. A last tab of 0 stands for no tab to return to, and
  // Battery is opened instead.
  if (_currentBtnType != CurrentBtnType::None) return;
  if (_lastBtnType == 0) _lastBtnType = static_cast<int>(CurrentBtnType::Battery);
  RaiseDownBtnClick(static_cast<CurrentBtnType>(_lastBtnType));
}

void UIMainPage::OnClosePanelBtnClick() {
  RaiseDownBtnClick(CurrentBtnType::None);
}

// Opens the Battery tab from any state, whether the panel is folded or shows another tab.
void UIMainPage::OnBeToUnlockBtnClick() {
  RaiseDownBtnClick(CurrentBtnType::Battery);
}

// Either purchase flag frees the banner's room and lets the bottom area sit at 0, but only
// noAllAds hides the button. A player with noAds alone therefore has the lower layout and still
// sees the button.
void UIMainPage::PlaceBottomArea() {
  const Player& player = ThePlayer();
  if (engine::RectTransform* down = _downRect.get())
    down->setAnchoredPosition(engine::Vector2(0.f, player.noAds || player.noAllAds ? 0.f : kBannerRoom));
  SetShown(_removeAdsBtn, !player.noAllAds);
}

void UIMainPage::OnRemoveAllAds(BaseEventArgs&) {
  PlaceBottomArea();
}

// Moves the bottom area by the same rule as PlaceBottomArea but leaves the button alone, since
// noAds has no say in whether it shows.
void UIMainPage::OnRemoveAds(BaseEventArgs&) {
  const Player& player = ThePlayer();
  if (engine::RectTransform* down = _downRect.get())
    down->setAnchoredPosition(engine::Vector2(0.f, player.noAds || player.noAllAds ? 0.f : kBannerRoom));
}

void UIMainPage::OnUnlockSkill(BaseEventArgs&) {
  RebuildSkillBar();
}

void UIMainPage::OnPurgeDataEnd(BaseEventArgs&) {
  RebuildSkillBar();
}

void UIMainPage::RebuildSkillBar() {
  const Player& player = ThePlayer();
  const int skills =
      static_cast<int>(player.skills.size() + player.skillsNewBorn.size() + player.skillsIAP.size());
  // Rounds up to whole rows, so a partly filled last row counts as one. With 4 to a row, for
  // example, 9 skills would take 2 + 1 = 3 rows; no skills give 0.
  _itemCount = skills / kSkillsPerRow + (skills % kSkillsPerRow != 0 ? 1 : 0);
  ScrollRectEx* list = _scrollViewEx.get();
  if (!list) return;
  // The list's own count is set before the update is asked for, so both work with the same number
  // of rows.
  list->viewCount = _itemCount;
  list->UpdateContne(_itemCount);
}

// ---------------------------------------------------------------- level strip

void UIMainPage::InitLvScollList() {
  // Records the cells' resting positions from left to right, so that an index matches the
  // MainPageLvType values 0 to 3. That match needs all four cells bound, as an unbound one is left
  // out and those after it move up. The positions must be read while the cells are still at rest.
  for (const auto& cell : {_leftLvItem, _centerLvItem, _rightItem, _secRightItem})
    if (UIMainPageTopLvItem* item = cell.get()) _lvBoxVecs.push_back(item->transform().localPosition());
  ItemInitData();
}

void UIMainPage::ItemInitData() {
  if (MyText* born = _bornText.get()) {
    // The text is filled by an action handed to the label, which looks up the language and the
    // life count each time it runs. The label is held through a handle, as the action may outlast
    // it.
    engine::Handle<MyText> text(born);
    born->SetFontAction([text] {
      MyText* t = text.get();
      if (!t) return;
      const std::string format = LanguageCtrl::Instance()->GetLanguageById(174);
      // The count of finished lives starts at 0, so one is added: the first life shows as 1.
      t->setText(engine::text::format(format, Players().GetReincarnationCount() + 1));
    });
  }
  // With -1 each cell reads the player's level itself, so the four agree without the page passing
  // a level.
  for (const auto& cell : {_leftLvItem, _centerLvItem, _rightItem, _secRightItem})
    if (UIMainPageTopLvItem* item = cell.get()) item->InitData(-1);
}

void UIMainPage::OnGameWinNextLv(BaseEventArgs&) {
  ItemInitData();
  // The strip's cells do not read _lastLv, so it can follow after the redraw; it serves those who
  // ask the page for its last level.
  _lastLv = ThePlayer().pveLv;
}

engine::Vector3 UIMainPage::GetLvItemVec(int index) const {
  // Any index outside the recorded slots gives the zero vector, which is also the answer for every
  // index before InitLvScollList has run.
  if (index < 0 || index >= static_cast<int>(_lvBoxVecs.size())) return engine::Vector3::zero();
  return _lvBoxVecs[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- guide hooks

void UIMainPage::OnMainPageClickGuide(BaseEventArgs& args) {
  auto* guide = dynamic_cast<EventArgsTwo<GuideType, engine::Transform*>*>(&args);
  // A payload of another type or a different guide step is ignored: only step UnlockBattery_103 is
  // handled here.
  if (!guide || guide->param1 != GuideType::UnlockBattery_103) return;
  UIController::Instance()->OpenWindow<UIGuideWindow>(UIPrefabPath::UI_GuideWindow);
  GuideClick(guide->param2);
  // Set last, when the window has been opened and the finger placed: from here on, whatever runs
  // on scaled game time stands still.
  engine::Time::setTimeScale(0.f);
}

void UIMainPage::OnBatteryBtnClick() {
  // The guide's current step is known to the guide controller, which comes with the guide; the main page
  // only opens once step 103 is done, so the step's hand-over never starts here.
  if (UIDepth* depth = _uiDepth.get()) {
    // RemoveAll needs the component alive, so it comes before the destruction. The handle is then
    // emptied, and a second click finds nothing to remove.
    depth->RemoveAll();
    engine::Object::destroy(depth);
    _uiDepth = {};
  }
}

void UIMainPage::GuideClick(engine::Transform* target) {
  engine::SceneObject* finger = _fingerGo.get();
  // Without a finger or a target nothing is shown.
  if (!finger || !target) return;
  finger->setActive(true);
  UIDepth* depth = finger->getComponent<UIDepth>();
  // Added only on the first use; later calls find the component and reuse it.
  if (!depth) depth = finger->addComponent<UIDepth>();
  // An order of 16 is well above the page's own order of 1, so the finger draws over the page.
  depth->SetSortingOrder(16);
  // The position is copied once, so the finger does not follow a target that moves afterwards.
  finger->transform().setPosition(target->position());
  PlayFingerGoAnim();
}

void UIMainPage::PlayFingerGoAnim() {
  PageCommon::PlayFingerGoAnim(_fingerGo.get(), _sequenceFinger, kFingerPause);
}

void UIMainPage::OnGameStartGuide(BaseEventArgs& args) {
  auto* start = dynamic_cast<GuideStartGuideArgs*>(&args);
  if (!start || !start->param1) return;
  _mapTrans = engine::Handle<engine::Transform>(start->param1);
  // This is the place where the object stood when the guide started; it does not change if the
  // object moves later, while the handle above still leads to the object itself.
  _mapTransVec = start->param1->position();
}

void UIMainPage::Bind(engine::Binder<UIMainPage>& b) {
  // These strings are the keys under which a template supplies the fields, so odd spellings such
  // as _TipContenGo belong to the format. A member can be renamed freely as long as its string
  // stays the same.
  b.field("_bgRect", &UIMainPage::_bgRect)
      .field("_topRect", &UIMainPage::_topRect)
      .field("_moneyBg", &UIMainPage::_moneyBg)
      .field("_moneyImg", &UIMainPage::_moneyImg)
      .field("_moneyText", &UIMainPage::_moneyText)
      .field("_diamondBg", &UIMainPage::_diamondBg)
      .field("_diamondImg", &UIMainPage::_diamondImg)
      .field("_diamondText", &UIMainPage::_diamondText)
      .field("_addDiamondBtn", &UIMainPage::_addDiamondBtn)
      .field("_pieceBg", &UIMainPage::_pieceBg)
      .field("_pieceImg", &UIMainPage::_pieceImg)
      .field("_pieceText", &UIMainPage::_pieceText)
      .field("_addPieceBtn", &UIMainPage::_addPieceBtn)
      .field("_settingBtn", &UIMainPage::_settingBtn)
      .field("_taskBtn", &UIMainPage::_taskBtn)
      .field("_taskBtn_redDot", &UIMainPage::_taskBtn_redDot)
      .field("_rankingBtn", &UIMainPage::_rankingBtn)
      .field("_shopBtn", &UIMainPage::_shopBtn)
      .field("_shopBtn_redDot", &UIMainPage::_shopBtn_redDot)
      .field("_bornText", &UIMainPage::_bornText)
      .field("_skinBtn", &UIMainPage::_skinBtn)
      .field("_buildBtn", &UIMainPage::_buildBtn)
      .field("_buildBtn_redDot", &UIMainPage::_buildBtn_redDot)
      .field("_lvBoxs", &UIMainPage::_lvBoxs)
      .field("_leftLvItem", &UIMainPage::_leftLvItem)
      .field("_centerLvItem", &UIMainPage::_centerLvItem)
      .field("_rightItem", &UIMainPage::_rightItem)
      .field("_secRightItem", &UIMainPage::_secRightItem)
      .field("_activityGo", &UIMainPage::_activityGo)
      .field("_activityTitleImg", &UIMainPage::_activityTitleImg)
      .field("_activitySlider", &UIMainPage::_activitySlider)
      .field("_progressText_slider", &UIMainPage::_progressText_slider)
      .field("_boxImg", &UIMainPage::_boxImg)
      .field("_progressNumText", &UIMainPage::_progressNumText)
      .field("_timeText_activity", &UIMainPage::_timeText_activity)
      .field("_countDownImg", &UIMainPage::_countDownImg)
      .field("_countDownSpriteList", &UIMainPage::_countDownSpriteList)
      .field("_downRect", &UIMainPage::_downRect)
      .field("_propBtn", &UIMainPage::_propBtn)
      .field("_scrollViewEx", &UIMainPage::_scrollViewEx)
      .field("_fingerGo", &UIMainPage::_fingerGo)
      .field("_unfoldBtn", &UIMainPage::_unfoldBtn)
      .field("_btnPanel", &UIMainPage::_btnPanel)
      .field("_powerBtn_redDot", &UIMainPage::_powerBtn_redDot)
      .field("_batteryBtn_redDot", &UIMainPage::_batteryBtn_redDot)
      .field("_propBtn_redDot", &UIMainPage::_propBtn_redDot)
      .field("_closePanelBtn", &UIMainPage::_closePanelBtn)
      .field("_removeAdsBtn", &UIMainPage::_removeAdsBtn)
      .field("_activityBtn_redDot", &UIMainPage::_activityBtn_redDot)
      .field("_beToUnlock_redDot", &UIMainPage::_beToUnlock_redDot)
      .field("_beToUnlockBtn", &UIMainPage::_beToUnlockBtn)
      .field("_beToUnlockGo", &UIMainPage::_beToUnlockGo)
      .field("_beUnlockIcon", &UIMainPage::_beUnlockIcon)
      .field("_beUnlockMask", &UIMainPage::_beUnlockMask)
      .field("_beUnlockProcessText", &UIMainPage::_beUnlockProcessText)
      .field("_unlockBtnDescGo", &UIMainPage::_unlockBtnDescGo)
      .field("_unlockBtnRect", &UIMainPage::_unlockBtnRect)
      .field("_beToUnlock_redDot2", &UIMainPage::_beToUnlock_redDot2)
      .field("_bossFightTran", &UIMainPage::_bossFightTran)
      .field("_bossFightTranImg", &UIMainPage::_bossFightTranImg)
      .field("_uiDepth", &UIMainPage::_uiDepth)
      .field("_buffTipsGo", &UIMainPage::_buffTipsGo)
      .field("_buffTipsCG", &UIMainPage::_buffTipsCG)
      .field("_spineBg", &UIMainPage::_spineBg)
      .field("_buffIcon", &UIMainPage::_buffIcon)
      .field("_buffDescText", &UIMainPage::_buffDescText)
      .field("_uIMainPageTip", &UIMainPage::_uIMainPageTip)
      .field("_TipContenGo", &UIMainPage::_TipContenGo);
  // Exposed by name so that a template can attach them to its own buttons; BindButtons does not
  // connect these four.
  b.method("OnActivityBtnClick", &UIMainPage::OnActivityBtnClick)
      .method("OnBackActivityBtnClick", &UIMainPage::OnBackActivityBtnClick)
      .method("OnBatteryBtnClick", &UIMainPage::OnBatteryBtnClick)
      .method("OnPMBgClick", &UIMainPage::OnPMBgClick);
}
