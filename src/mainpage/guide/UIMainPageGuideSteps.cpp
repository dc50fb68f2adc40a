// The guide's steps as they run on the guide page: what each shows, where the finger points, and the
// reactions that finish a step and start the next one.
#include "battle/BattleEvents.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/BallMgr.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/PowerInfoMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTweens.h"
#include "mainpage/guide/UIFXClickMapModel_Bg.h"
#include "mainpage/guide/UIFXUnlockBatteryTipModel_Bg.h"
#include "mainpage/guide/UIGuideTipWindow.h"
#include "mainpage/guide/UIGuideWindow.h"
#include "mainpage/guide/UIMainPageGuide.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/MainPageEvents.h"
#include "mainpage/shared/PageCommon.h"
#include "platform/PlatformFactory.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"

namespace {

constexpr float kSlideSeconds = 0.5f;
// Pause between the end of a slide and the pointing. With the slide's 0.5 s, the finger of step
// 102 is asked for about 0.7 s after the bar starts to move.
constexpr float kPointBackDelay = 0.2f;
constexpr float kShortReshow = 2.f;
constexpr float kStepGap = 3.f;
constexpr int kTipTextId = 98;
constexpr int kLevelTwo = 2;
constexpr int kLevelFive = 5;

GameGuideCtrl& Guide() {
  return *GameGuideCtrl::Instance();
}
PlayerMgr& Players() {
  return *PlayerMgr::Instance();
}
Player& ThePlayer() {
  return PlayerMgr::Instance()->player();
}
void Raise(BaseEventArgs& args) {
  EventDispatcher::Instance()->TriggerEvent(args);
}
void RaiseStep(EnumEventType type, GuideType step) {
  GuideStepArgs args(type, step);
  Raise(args);
}
bool IsCurrent(GuideType step) {
  return Guide().GetCurGuideType() == step;
}
void SetShown(engine::SceneObject* go, bool shown) {
  if (go) go->setActive(shown);
}
// Turns an empty handle into null. SetShown, TransformOf, Lift and GuideClick all accept null, so
// the steps can chain these calls without checking each template field.
template <class C>
engine::SceneObject* ObjectOf(const engine::Handle<C>& c) {
  C* component = c.get();
  return component ? &component->sceneObject() : nullptr;
}
engine::Transform* TransformOf(engine::SceneObject* go) {
  return go ? &go->transform() : nullptr;
}

// The money the player holds reaches the price, in money.
bool HasMoneyFor(const std::shared_ptr<Ball>& ball) {
  return ball && Players().IsEnoughCoin(CoinType::money, Foundation::Long2(ball->price));
}

// The upgrade step 203 saves for: the kind in the table's first row, one level above what the
// player owns. Owned at level 3, it gives level 4; not owned, with a first row of level 1, it
// gives level 2. HasMoneyFor treats a null result as not affordable.
std::shared_ptr<Ball> FirstKindNextLevel() {
  const auto& balls = BallMgr::Instance()->balls;
  if (balls.empty()) return nullptr;
  const int* owned = ThePlayer().ballDecks.tryGet(balls.front()->type);
  return BallMgr::Instance()->GetBallByLv(balls.front()->type, (owned ? *owned : balls.front()->lv) + 1);
}

// Looks up the current level first and then the row of that level, which holds the price. The
// row's own coin type is checked, not always money, and a missing row counts as not affordable.
bool HasMoneyForPower() {
  PowerInfoMgr* powers = PowerInfoMgr::Instance();
  auto current = powers->GetPower(PowerType::power);
  auto row = current ? powers->GetPowerByTypeLv(current->type, current->lv) : nullptr;
  return row && Players().IsEnoughCoin(row->coinType, Foundation::Long2(row->price));
}

}  // namespace

// ---------------------------------------------------------------- shared pieces

void UIMainPageGuide::PlayCurrentGuide() {
  // Reads the step afresh, so callers must call OverGuide first; otherwise the step they have just
  // finished would be played again.
  Guide().PlayGuideByType(Guide().GetCurGuideType());
}

// Only queues the pair. The condition isn't tested here, so even one that already holds continues
// later and not inside the caller.
void UIMainPageGuide::WaitFor(std::function<bool()> ready, std::function<void()> then) {
  _waits.push_back({std::move(ready), std::move(then)});
}

// Delayed calls die with the page (the tween's owner), without running.
void UIMainPageGuide::After(float seconds, std::function<void()> then, bool unscaled) {
  // The closures passed in use the page without checking it, so the handle has to be tested before
  // they run.
  engine::Handle<UIMainPageGuide> self(this);
  engine::tween::delayedCall(
      &sceneObject(), seconds,
      [self, then = std::move(then)] {
        if (self.get()) then();
      },
      unscaled);
}

void UIMainPageGuide::GuideClick(engine::Transform* target) {
  engine::SceneObject* finger = _fingerGo.get();
  if (!finger || !target) return;
  finger->setActive(true);
  UIDepth* depth = finger->getComponent<UIDepth>();
  if (!depth) depth = finger->addComponent<UIDepth>();
  depth->SetSortingOrder(kFingerOrder);
  // The position is copied once and the finger doesn't follow the target. Steps that slide a panel
  // in therefore point only after the slide has ended.
  finger->transform().setPosition(target->position());
  PlayFingerGoAnim();
}

// No rest between taps: the finger keeps tapping while a step waits.
void UIMainPageGuide::PlayFingerGoAnim() {
  PageCommon::PlayFingerGoAnim(_fingerGo.get(), _sequenceFinger, 0.f);
}

void UIMainPageGuide::HideFinger() {
  if (_sequenceFinger.isActive()) _sequenceFinger.kill();
  SetShown(_fingerGo.get(), false);
}

void UIMainPageGuide::Lift(engine::SceneObject* element) {
  if (!element) return;
  // Must come before _uiDepth is overwritten, or the previous element would keep its raised
  // sorting with nothing left to remove it. It also means that only one element is lifted at a
  // time.
  RemoveLift();
  UIDepth* depth = element->getComponent<UIDepth>();
  if (!depth) depth = element->addComponent<UIDepth>();
  depth->SetSortingOrder(kLiftOrder);
  _uiDepth = engine::Handle<UIDepth>(depth);
}

// Does nothing when no element is lifted or the lifted one is already gone, so the button handlers
// call it without checking the step.
void UIMainPageGuide::RemoveLift() {
  if (UIDepth* depth = _uiDepth.get()) {
    depth->RemoveAll();
    engine::Object::destroy(depth);
  }
  _uiDepth = {};
}

void UIMainPageGuide::OpenGuideWindow(void (*showPanel)(UIGuideWindow&)) {
  UIGuideWindow* window =
      UIController::Instance()->OpenWindow<UIGuideWindow>(UIPrefabPath::UI_GuideWindow, {}, true);
  if (window && showPanel) showPanel(*window);
}

void UIMainPageGuide::CloseGuideWindow() {
  UIController::Instance()->CloseWindowByType<UIGuideWindow>();
}

void UIMainPageGuide::ShowClickMapAgain() {
  _showClickBgNoBgTimer = {};
  // Until a battle start has delivered the map's position there is nowhere to put the hint, so
  // none is opened.
  if (!_hasMapPos) return;
  UIFXClickMapModel_Bg* hint =
      UIController::Instance()->OpenWindow<UIFXClickMapModel_Bg>(FxPrefabPath::fx_UI_ClickMap, {}, true);
  if (!hint) return;
  _fxClickMapWin = engine::Handle<UIFXClickMapModel_Bg>(hint);
  hint->SetPos(_mapPos, nullptr);
  hint->SetBg(false);
}

// Restarts the countdown instead of adding another. With a delay of 3 s, clicks at 0 s and 2 s
// bring the hint back at 5 s, not at 3 s.
void UIMainPageGuide::ShowClickMapAgainAfter(float seconds) {
  DestoryClickBgTimer();
  engine::Handle<UIMainPageGuide> self(this);
  _showClickBgNoBgTimer = engine::tween::delayedCall(&sceneObject(), seconds, [self] {
    if (UIMainPageGuide* page = self.get()) page->ShowClickMapAgain();
  });
}

void UIMainPageGuide::DestoryClickBgTimer() {
  if (_showClickBgNoBgTimer.isActive()) _showClickBgNoBgTimer.kill();
  _showClickBgNoBgTimer = {};
}

void UIMainPageGuide::CloseClickMap() {
  // Closes by type, but only while the hint this page opened still exists.
  if (_fxClickMapWin.get()) UIController::Instance()->CloseWindowByType<UIFXClickMapModel_Bg>();
  _fxClickMapWin = {};
}

void UIMainPageGuide::SlideUp(engine::RectTransform* rect, std::function<void()> arrived) {
  if (!rect) {
    // A missing rect still counts as arrived, because the rest of the step hangs on this callback.
    if (arrived) arrived();
    return;
  }
  // The resting place is read from the rect itself, so the rect must be at rest when this is
  // called; a call during a slide would take the midway point as home. With home y at 0 and a
  // screen height of 1920 the slide starts at -1920.
  const engine::Vector2 home = rect->anchoredPosition();
  rect->setAnchoredPosition(engine::Vector2(home.x, home.y - static_cast<float>(engine::Screen::height())));
  engine::Handle<UIMainPageGuide> self(this);
  engine::tween::anchorPos(*rect, home, kSlideSeconds).onComplete([self, arrived = std::move(arrived)] {
    if (self.get() && arrived) arrived();
  });
}

void UIMainPageGuide::Analytics(const char* value) {
  PlatformFactory::Properties properties;
  properties.set("join", value);
  if (PlatformFactory* platform = PlatformFactory::Instance())
    platform->TAEventPropertie("Novice guidance", properties);
}

void UIMainPageGuide::StartLevel2Wait() {
  // The level may already be 2 before the next battle begins, so the second condition holds the
  // step back until OnGameStart has seen that battle.
  WaitFor([this] { return ThePlayer().pveLv >= kLevelTwo && _isStartLv2; },
          [this] {
            // The timer goes before the hint; left running, it would open the hint again over the
            // next step.
            DestoryClickBgTimer();
            CloseClickMap();
            // Step 201 is marked over here without its tip window being opened, and the chain goes
            // on from there.
            Guide().OverGuide(GuideType::OpenPopup_201);
            PlayCurrentGuide();
          });
}

void UIMainPageGuide::WaitOpenBatteryPanel() {
  const auto& balls = BallMgr::Instance()->balls;
  if (balls.empty() || !balls.front()) return;
  // Captured by value, so each test compares the money with a fixed price and needs no table
  // lookup.
  const Foundation::Long2 price(balls.front()->price);
  WaitFor([price] { return Players().IsEnoughCoin(CoinType::money, price); },
          [this] { After(kShortReshow, [this] { PlayCurrentGuide(); }); });
}

// Step 301 stays current until level 5 is reached. It is marked over at that moment, but what
// follows is played only after a gap of 3 s.
void UIMainPageGuide::StartLevel5Wait() {
  WaitFor([] { return ThePlayer().pveLv >= kLevelFive; },
          [this] {
            Guide().OverGuide(GuideType::OpenAllUI_301);
            After(kStepGap, [this] { PlayCurrentGuide(); });
          });
}

// ---------------------------------------------------------------- the battle and the background

void UIMainPageGuide::OnGameStart(BaseEventArgs& args) {
  _lastLv = ThePlayer().pveLv;
  // A start event with other arguments or without a transform leaves the map position from an
  // earlier battle in place.
  if (auto* start = dynamic_cast<GuideStartGuideArgs*>(&args); start && start->param1) {
    _mapTrans = engine::Handle<engine::Transform>(start->param1);
    _mapPos = start->param1->position();
    _hasMapPos = true;
  }
  if (!_isStartGuide) {
    _isStartGuide = true;
    const GuideType current = Guide().GetCurGuideType();
    // Resumes the current step on the first battle start, except 103 and 201. The flag is already
    // set by then, so later battle starts don't play those two either.
    if (current != GuideType::UnlockBattery_103 && current != GuideType::OpenPopup_201) PlayCurrentGuide();
  }
  if (ThePlayer().pveLv == kLevelTwo) _isStartLv2 = true;
}

// Each background click stops the hint's countdown and enables the settings button, then acts on
// the current step. OnBeToUnlockBtnClick also calls this, to finish step 204 through the same
// path.
void UIMainPageGuide::OnBgClick() {
  DestoryClickBgTimer();
  SetSettingUsable(true);
  switch (Guide().GetCurGuideType()) {
    case GuideType::PopupUnlickBattery_204: {
      RemoveLift();
      BaseEventArgs closed(EnumEventType::Event_Guide_UnLockBattery204);
      Raise(closed);
      // The event above goes out while 204 is still current, so listeners that ask the controller
      // see the step that is ending.
      Guide().OverGuide(GuideType::PopupUnlickBattery_204);
      PlayCurrentGuide();
      break;
    }
    case GuideType::OpenPopup_201:
      ShowClickMapAgainAfter(kShortReshow);
      break;
    case GuideType::ClickMap_101:
      // The break leaves only the switch, so the general background event below is still raised.
      if (Guide().CheckComplete(GuideType::ClickMap_101)) break;
      _clickBgTime = Players().Now();
      ++_clickNum;
      {
        BaseEventArgs click(EnumEventType::Event_Guide_ClickMap);
        Raise(click);
      }
      // Clicks 1 to 4 each restart the 3 s countdown of the hint; click 5 ends the step and starts
      // no countdown.
      if (_clickNum >= kClicksToFinishMap) {
        Guide().OverGuide(GuideType::ClickMap_101);
        PlayCurrentGuide();
      } else {
        ShowClickMapAgainAfter(kReshowSeconds);
      }
      break;
    default:
      break;
  }
  BaseEventArgs bg(EnumEventType::Event_Guide_ClickMainPageBg);
  Raise(bg);
}

// The second half of pointing at a row. The page raises a step event, and the answer arrives here
// with the step in param1 and the transform to point at in param2.
void UIMainPageGuide::OnMainPageClickGuide(BaseEventArgs& args) {
  auto* click = dynamic_cast<GuideClickArgs*>(&args);
  if (!click) return;
  engine::Transform* target = click->param2;
  switch (click->param1) {
    case GuideType::ClickKill_102:
      OpenGuideWindow([](UIGuideWindow& w) { w.SetSkillPanel(true); });
      GuideClick(target);
      break;
    case GuideType::UnlockBattery_103:
      OpenGuideWindow([](UIGuideWindow& w) { w.SetUnlockBatteryPanel(true); });
      GuideClick(target);
      break;
    case GuideType::UpBattery_203: {
      auto current = Players().GetPlayerCurrentBall(BallType::general);
      auto next = current ? BallMgr::Instance()->GetBallByLv(current->type, current->lv + 1) : nullptr;
      // Checked again for the cannon in use, since the wait of step 203 looks at the first kind in
      // the table. Without the money, neither the window nor the finger appears.
      if (!HasMoneyFor(next)) break;
      OpenGuideWindow([](UIGuideWindow& w) { w.SetUpBatteryPanel(true); });
      GuideClick(target);
      break;
    }
    // Opens no window, because ShowPowerPanelForGuide has done that before the row is asked for.
    case GuideType::UpPower_205:
      GuideClick(target);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- 101, 102 and the level-2 wait

void UIMainPageGuide::PlayGuideClickMap_101(std::function<void()> /*callback*/) {
  // The callback is ignored: this step ends by the clicks counted in OnBgClick.
  UIFXClickMapModel_Bg* hint =
      UIController::Instance()->OpenWindow<UIFXClickMapModel_Bg>(FxPrefabPath::fx_UI_ClickMap, {}, true);
  if (hint) {
    _fxClickMapWin = engine::Handle<UIFXClickMapModel_Bg>(hint);
    if (_hasMapPos) hint->SetPos(_mapPos, nullptr);
    hint->SetBg2(false);
  }
  // Off until the first background click, not until the end of the step.
  SetSettingUsable(false);
}

void UIMainPageGuide::PlayGuideClickKill_102() {
  engine::SceneObject* bar = _skillPanel.get();
  if (!bar) return;
  bar->setActive(true);
  // The list is filled before the bar slides in, so its rows can be there when the event after the
  // slide asks for one to point at.
  InitSkillScrllView();
  SlideUp(bar->rectTransform(), [this] {
    After(kPointBackDelay,
          [] { RaiseStep(EnumEventType::Event_Guide_ClickSkill, GuideType::ClickKill_102); });
  });
}

void UIMainPageGuide::OnMainPageUseSkill(BaseEventArgs&) {
  // Skills are used outside the step too; without this check each use would mark 102 over and
  // queue another level-2 wait.
  if (!IsCurrent(GuideType::ClickKill_102)) return;
  Analytics("skill");
  HideFinger();
  CloseGuideWindow();
  Guide().OverGuide(GuideType::ClickKill_102);
  StartLevel2Wait();
  // Brings the click hint back while the player plays on towards level 2. The wait queued above
  // stops this timer and closes the hint when it is met.
  ShowClickMapAgainAfter(kReshowSeconds);
}

// ---------------------------------------------------------------- 201, 202

void UIMainPageGuide::PlayGuideOpenPopup_201() {
  UIGuideTipWindow* tip =
      UIController::Instance()->OpenWindow<UIGuideTipWindow>(UIPrefabPath::UI_GuideTipWindow, {}, true);
  if (!tip) return;
  // The tip window holds this callback and may run it after the page has gone, hence the handle.
  engine::Handle<UIMainPageGuide> self(this);
  tip->SetWinData(LanguageCtrl::Instance()->GetLanguageById(kTipTextId), [self] {
    if (!self.get()) return;
    Guide().OverGuide(GuideType::OpenPopup_201);
    self->PlayCurrentGuide();
  });
}

void UIMainPageGuide::PlayGuideOpenBatteryPanel_202() {
  SetShown(ObjectOf(_batteryBtn), Guide().CheckComplete(GuideType::UpPower_205));
  MainPageDownBtnClickArgs power(EnumEventType::Event_MainPage_DownBtnClick, CurrentBtnType::Power);
  Raise(power);
  // The step needs no action from the player: it asks for the power tab by event, marks itself
  // over and plays the next step in the same call.
  Guide().OverGuide(GuideType::OpenBatteryPanel_202);
  PlayCurrentGuide();
}

// ---------------------------------------------------------------- 203, 204

void UIMainPageGuide::PlayGuideUpBattery_203() {
  WaitFor([] { return HasMoneyFor(FirstKindNextLevel()); },
          [this] {
            // The money may be reached long after the wait was queued, when the guide has moved
            // on; the wait then ends without showing anything.
            if (!IsCurrent(GuideType::UpBattery_203)) return;
            SetShown(ObjectOf(_unfoldBtn), true);
            // An open panel is closed first, so that the player goes through the unfold button.
            // Its handler then fills the list and asks for the row to point at.
            if (_batteryUpPanel.get() && _batteryUpPanel->activeSelf()) {
              SetShown(_batteryUpPanel.get(), false);
              SetShown(_btnPanel.get(), false);
            }
            OpenGuideWindow([](UIGuideWindow& w) { w.SetUpBatteryPanel(true); });
            engine::SceneObject* unfold = ObjectOf(_unfoldBtn);
            GuideClick(TransformOf(unfold));
            Lift(unfold);
          });
}

void UIMainPageGuide::OnMainPageUpgradeBattery(BaseEventArgs&) {
  if (IsCurrent(GuideType::UpBattery_203)) {
    HideFinger();
    CloseGuideWindow();
    Guide().OverGuide(GuideType::UpBattery_203);
    PlayCurrentGuide();
  }
  // Runs after each upgrade, also outside step 203. When 203 has just ended, the next step has
  // been played before this call.
  OnClosePanelBtnClick();
}

void UIMainPageGuide::PlayGuidePopupUnlickBattery_204() {
  engine::SceneObject* button = _beToUnlockGo.get();
  SetShown(button, true);
  BaseEventArgs progress(EnumEventType::Event_UnLockProgress);
  Raise(progress);
  PickNextBall();
  SetNextBatteryProgress();
  engine::SceneObject* target = ObjectOf(_beToUnlockBtn);
  GuideClick(TransformOf(target));
  // The finger points at the button, while the lift goes to the whole object around it.
  Lift(button);
  UIFXUnlockBatteryTipModel_Bg* hint = UIController::Instance()->OpenWindow<UIFXUnlockBatteryTipModel_Bg>(
      FxPrefabPath::fx_UI_UnlockBatteryTip, {}, true);
  if (hint && target) hint->SetPos(target->transform().position(), nullptr);
}

void UIMainPageGuide::OnBeToUnlockBtnClick() {
  if (IsCurrent(GuideType::PopupUnlickBattery_204)) {
    HideFinger();
    // Finishes step 204 through its background-click branch. OnUnfoldBtnClick below reads the
    // current step again, so it acts on whatever follows 204.
    OnBgClick();
  }
  OnUnfoldBtnClick();
}

// ---------------------------------------------------------------- 205

void UIMainPageGuide::PlayGuideUpPower_205() {
  // The wait is queued only after the gap, so the panel appears no sooner than 3 s later even when
  // the price is already covered.
  After(kStepGap,
        [this] { WaitFor([] { return HasMoneyForPower(); }, [this] { ShowPowerPanelForGuide(); }); });
}

void UIMainPageGuide::ShowPowerPanelForGuide() {
  SetShown(_btnPanel.get(), true);
  SetShown(_powerUpPanel.get(), true);
  SetShown(ObjectOf(_batteryBtn), Guide().CheckComplete(GuideType::UpPower_205));
  InitPowerScrollView(false);
  // Placed after the refresh above: a repeated call still updates the panel, but doesn't start a
  // second slide.
  if (_isAnim_UpPower) return;
  _isAnim_UpPower = true;
  engine::SceneObject* strip = _btnPanel.get();
  // Strip and panel slide for the same 0.5 s, so only the panel's arrival carries the step on.
  SlideUp(strip ? strip->rectTransform() : nullptr, nullptr);
  engine::SceneObject* panel = _powerUpPanel.get();
  SlideUp(panel ? panel->rectTransform() : nullptr, [this] {
    After(kPointBackDelay, [this] {
      // Tested again because the upgrade can be bought during the slide and the short delay;
      // stopping time then would leave nothing to start it again.
      if (!Guide().CheckComplete(GuideType::UpPower_205)) {
        OpenGuideWindow([](UIGuideWindow& w) { w.SetUpPowerPanel(true); });
        SetShown(_btnPanel.get(), true);
        // Runs the tab's own handler, which fills the list and, as 205 is current, raises the
        // event that makes the row answer with its transform.
        OnPowerBtnClick();
        engine::Time::setTimeScale(0.f);
      }
      // Cleared on both paths, so the panel can slide in again later.
      _isAnim_UpPower = false;
    });
  });
}

void UIMainPageGuide::OnMainPageUpgradePower(BaseEventArgs&) {
  // Comes before the check, so that time runs again after an upgrade even when the step is already
  // complete.
  engine::Time::setTimeScale(1.f);
  if (Guide().CheckComplete(GuideType::UpPower_205)) return;
  Guide().OverGuide(GuideType::OpenBatteryPanel_202);
  Analytics("upgrade");
  HideFinger();
  CloseGuideWindow();
  Guide().OverGuide(GuideType::UpPower_205);
  After(kStepGap, [this] { PlayCurrentGuide(); });
}

// ---------------------------------------------------------------- 301, 302

void UIMainPageGuide::PlayGuideOpenAllUI_301() {
  HideFinger();
  // This step shows nothing of its own; it only waits for level 5.
  StartLevel5Wait();
}

void UIMainPageGuide::PlayGuideUseBoomProp_302() {
  engine::SceneObject* bomb = ObjectOf(_boomBtn_boom);
  SetShown(bomb, true);
  OpenGuideWindow([](UIGuideWindow& w) { w.SetUseBoomPanel(true); });
  GuideClick(TransformOf(bomb));
  Lift(bomb);
  // Time stands still until the bomb button is pressed; OnBoomVedioBtnClick starts it and takes
  // away the lift, finger and window set up here.
  engine::Time::setTimeScale(0.f);
}

void UIMainPageGuide::OnBoomVedioBtnClick() {
  engine::Time::setTimeScale(1.f);
  RemoveLift();
  HideFinger();
  CloseGuideWindow();
  Guide().OverGuide(GuideType::UseBoomProp_302);
  PlayCurrentGuide();
}

// ---------------------------------------------------------------- 103 and the hand-over

void UIMainPageGuide::PlayGuideUnlockBattery_103() {
  engine::SceneObject* tab = ObjectOf(_batteryBtn);
  // The cannon tab shows only once the power step is complete; step 202 and the power panel apply
  // the same rule.
  SetShown(tab, Guide().CheckComplete(GuideType::UpPower_205));
  SetShown(_selectGo_Battery.get(), true);
  GuideClick(TransformOf(tab));
  OpenGuideWindow([](UIGuideWindow& w) { w.SetUnlockBatteryPanel(true); });
  Lift(tab);
  // Time stays stopped while the player opens the tab and picks the row. Only the unlock event, in
  // OnMainPageUnlockBattery, starts it again.
  engine::Time::setTimeScale(0.f);
}

void UIMainPageGuide::OnMainPageUnlockBattery(BaseEventArgs&) {
  engine::Time::setTimeScale(1.f);
  PickNextBall();
  SetNextBatteryProgress();
  // Everything above runs for each unlock, but only the one made during step 103 ends the guide,
  // and only once.
  if (!IsCurrent(GuideType::UnlockBattery_103) || _handedOver) return;
  Analytics("unlock");
  HideFinger();
  CloseGuideWindow();
  Guide().OverGuide(GuideType::UnlockBattery_103);
  HandOverToMainPage();
}

void UIMainPageGuide::HandOverToMainPage() {
  // Set before pages are opened and events raised, so an unlock event arriving during the
  // hand-over is turned away.
  _handedOver = true;
  RecoverShopPackage();
  // The main page first, so that the controller always has a page; then this one goes.
  UIController* ui = UIController::Instance();
  ui->OpenPage<UIMainPage>(UIPrefabPath::UI_MainPage);
  ui->ClosePage<UIMainPageGuide>();
  // Raised once the main page is open, so that it can receive the event. This page has been closed
  // by now, so only locals are used from here on.
  MainPageDownBtnClickArgs battery(EnumEventType::Event_MainPage_DownBtnClick, CurrentBtnType::Battery);
  Raise(battery);
}

// ---------------------------------------------------------------- the panel buttons

void UIMainPageGuide::OnUnfoldBtnClick() {
  SetShown(_batteryUpPanel.get(), true);
  SetShown(_btnPanel.get(), true);
  const GuideType current = Guide().GetCurGuideType();
  if (current == GuideType::UpBattery_203 || current == GuideType::UnlockBattery_103) {
    // Filled before the event below is raised, because it is a row of this list that has to answer
    // with its transform.
    InitBatteryScrollView(true);
    HideFinger();
    CloseGuideWindow();
    RaiseStep(current == GuideType::UpBattery_203 ? EnumEventType::Event_Guide_UpBattery
                                                  : EnumEventType::Event_Guide_UnLockBattery,
              current);
  } else {
    InitBatteryScrollView(Guide().CheckComplete(GuideType::OpenPopup_201));
    if (Players().IsHaveUnlockBattery()) {
      BaseEventArgs can(EnumEventType::Event_MainPage_OnCanUnlockBattery);
      Raise(can);
      // Scrolls to the last owned cannon: with 4 entries in ballDecks the index is 3.
      if (ScrollRectEx* list = _scrollViewEx_Battery.get())
        list->SetToIndex(static_cast<int>(ThePlayer().ballDecks.size()) - 1, 0);
    }
  }
  RemoveLift();
}

void UIMainPageGuide::OnBatteryBtnClick() {
  SetShown(_selectGo_Battery.get(), true);
  SetShown(_selectGo_Power.get(), false);
  InitBatteryScrollView(Guide().CheckComplete(GuideType::UnlockBattery_103));
  // Opening the tab doesn't end step 103. It only moves the pointing from the tab to the row; the
  // unlock itself ends the step.
  if (IsCurrent(GuideType::UnlockBattery_103)) {
    HideFinger();
    CloseGuideWindow();
    RaiseStep(EnumEventType::Event_Guide_UnLockBattery, GuideType::UnlockBattery_103);
  }
  RemoveLift();
}

void UIMainPageGuide::OnPowerBtnClick() {
  SetShown(_selectGo_Battery.get(), false);
  SetShown(_selectGo_Power.get(), true);
  InitPowerScrollView(false);
  if (IsCurrent(GuideType::UpPower_205)) {
    HideFinger();
    // Asks the row to take the finger over from the tab. The guide window stays open here and is
    // closed by the upgrade.
    RaiseStep(EnumEventType::Event_Guide_UpPower, GuideType::UpPower_205);
  }
  RemoveLift();
}

void UIMainPageGuide::OnCloseAimAtWin(BaseEventArgs&) {
  // Goes through After and not the hint's own timer, so a background click in these 2 s doesn't
  // cancel it.
  After(kShortReshow, [this] { ShowClickMapAgain(); });
}
