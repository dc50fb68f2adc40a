// The main page's activity bar (shown instead of the level strip while an activity runs) and its two short
// announcements: the buff tip and the boss warning.
#include <cmath>
#include <vector>

#include "battle/BattleEvents.h"
#include "battle/flow/GameCtrl.h"
#include "core/AssetLoader.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/LogUtility.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/ActivityConfigMgr.h"
#include "data/tables/AssetHelper.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/MapMgr.h"
#include "engine/animation/Tweening.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/template/TemplatePool.h"
#include "engine/text/Format.h"
#include "engine/ui/UiTweens.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/standins/MainPageWindows.h"
#include "mainpage/tips/PageAnnouncements.h"
#include "mainpage/tips/UIMainPageTip.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"

namespace {

// The countdown picture is shown for the seconds 4, 3, 2, 1 and 0. The sprite index is this value
// minus the seconds left, so the sprite list needs five entries ordered from 4 down to 0.
constexpr int kCountDownFrom = 4;
// Kept shorter than the one-second tick: a pop has to finish and clear its playing flag before the
// next second asks for one, or that next call would only swap the sprite.
constexpr float kPopSeconds = 0.9f;
constexpr float kTickSeconds = 1.f;

// Null both when there is no game controller and when no activity is set, so callers need just one
// check.
std::shared_ptr<ActivityConfig> CurrentActivity() {
  GameCtrl* game = GameCtrl::Instance();
  return game ? game->m_currentActivityConfig : nullptr;
}

void Raise(BaseEventArgs& args) {
  EventDispatcher::Instance()->TriggerEvent(args);
}

}  // namespace

// ---------------------------------------------------------------- mode changes

void UIMainPage::OnChangeGameModel(BaseEventArgs& args) {
  // An event whose arguments are of another type is ignored and the view stays as it is.
  auto* change = dynamic_cast<GameChangeModelArgs*>(&args);
  if (!change) return;
  if (change->param1 == GameModel::activity) {
    InitGameModel(GameModel::activity);
    // Has to come after the view switch: when the player record is missing, this call turns the
    // view back to pve, and the reverse order would undo that.
    InitActivityTimer();
  } else {
    InitGameModel(GameModel::pve);
  }
}

// Shows either the activity bar or the four pve widgets, never both. Other models leave the page
// untouched, and a widget whose handle is empty is skipped.
void UIMainPage::InitGameModel(GameModel model) {
  if (model != GameModel::activity && model != GameModel::pve) return;
  const bool activity = model == GameModel::activity;
  if (engine::SceneObject* bar = _activityGo.get()) bar->setActive(activity);
  for (engine::SceneObject* pve : {_lvBoxs.get() ? &_lvBoxs->sceneObject() : nullptr,
                                   _moneyBg.get() ? &_moneyBg->sceneObject() : nullptr,
                                   _rankingBtn.get() ? &_rankingBtn->sceneObject() : nullptr,
                                   _pieceBg.get() ? &_pieceBg->sceneObject() : nullptr})
    if (pve) pve->setActive(!activity);
}

// ---------------------------------------------------------------- the run's timer

void UIMainPage::InitActivityTimer() {
  // The old timer goes first. Two live timers would both take a second off the same counter, and
  // the run would pass at double speed.
  DestoryActivityTimer();
  _activityPlayer = nullptr;
  const auto config = CurrentActivity();
  if (config) _activityPlayer = PlayerMgr::Instance()->GetActivityPlayerById(config->id);
  if (!_activityPlayer) {
    Foundation::LogUtility::LogError("UIMainPage: the running activity has no player record");
    InitGameModel(GameModel::pve);
    return;
  }
  InitActivityProgress(false);
  // Only whole seconds count: a stored 59.7 starts the run at 59.
  const int rest = static_cast<int>(std::trunc(_activityPlayer->remainTime));
  _resetTime_activity = static_cast<float>(rest);
  if (engine::Image* image = _countDownImg.get()) image->sceneObject().setActive(false);
  _currentSpriteIndex = 0;
  ShowActivityTime(rest);
  // A run with no whole second left ends now: no tick would ever reach 0.
  if (rest <= 0) {
    EndActivityRun();
    return;
  }
  // A run resumed inside the final seconds shows its number at once, without waiting for a tick:
  // with 3 left the sprite index is 1. No callback is needed because the end comes from the tick
  // that reaches 0.
  if (rest <= kCountDownFrom) PlayCountDownAnim(rest, nullptr);
  engine::Handle<UIMainPage> self(this);
  // The count is one above what is needed. From 10 seconds the tenth tick reaches 0, and the spare
  // one never matters once the end of the run destroys the timer.
  _activityTimer = Foundation::Timer::Instance()
                       ->Register(kTickSeconds, rest + 1,
                                  [self](std::vector<std::any>&) {
                                    if (UIMainPage* page = self.get()) page->OnActivityTick();
                                  })
                       .AddTo(&sceneObject());
}

// Takes one second off and writes it to the player record as well, so the record follows the run
// while it is played.
void UIMainPage::OnActivityTick() {
  if (!_activityPlayer) return;
  const int rest = static_cast<int>(_resetTime_activity) - 1;
  _resetTime_activity = static_cast<float>(rest);
  _activityPlayer->remainTime = static_cast<float>(rest);
  ShowActivityTime(rest);
  // Above 4 seconds only the text changes; from 4 down each tick also plays the countdown picture.
  if (rest > kCountDownFrom) return;
  engine::Handle<UIMainPage> self(this);
  // Filled in only at 0. The run then ends when the last pop completes, so the player sees the
  // final picture for 0.9 seconds before the result window opens.
  std::function<void()> end;
  if (rest <= 0)
    end = [self] {
      if (UIMainPage* page = self.get()) page->EndActivityRun();
    };
  PlayCountDownAnim(rest, end);
}

void UIMainPage::ShowActivityTime(int rest) {
  engine::Text* text = _timeText_activity.get();
  if (!text || !_activityPlayer) return;
  LanguageCtrl& language = *LanguageCtrl::Instance();
  // Negative seconds are shown as zero. The second half of the line is the finish count, read from
  // the record at every call.
  text->setText(language.GetLanguageById(201) + TimeUtils::secondsToString(std::max(rest, 0)) + "    " +
                engine::text::format("{0}{1}", language.GetLanguageById(202), _activityPlayer->finishNum));
}

void UIMainPage::PlayCountDownAnim(int restTime, std::function<void()> callback) {
  // Negative time is refused before the index is computed, since it would point past the last
  // countdown sprite.
  if (restTime < 0) return;
  engine::Image* image = _countDownImg.get();
  if (!image) return;
  // With 4 seconds left the index is 0, with 1 left it is 3, and at 0 it is 4. More than 4 seconds
  // gives a negative index, which the range check below rejects.
  _currentSpriteIndex = kCountDownFrom - restTime;
  if (restTime <= kCountDownFrom) image->sceneObject().setActive(true);
  if (_currentSpriteIndex >= 0 && _currentSpriteIndex < static_cast<int>(_countDownSpriteList.size()))
    image->setSprite(_countDownSpriteList[static_cast<size_t>(_currentSpriteIndex)]);
  // While a pop is running, a new call changes the sprite and stops here; its callback is not
  // stored.
  if (_isPlayingCountDownAnim) return;
  _isPlayingCountDownAnim = true;
  image->setNativeSize();
  // Each pop grows from nothing to full size, so the scale left at 1 by the previous one must be
  // reset.
  image->transform().setLocalScale(engine::Vector3::zero());
  engine::Handle<UIMainPage> self(this);
  engine::tween::scale(image->transform(), 1.f, kPopSeconds).onComplete([self, callback] {
    UIMainPage* page = self.get();
    if (!page) return;
    // Cleared before the callback runs, so that the callback may start another pop.
    page->_isPlayingCountDownAnim = false;
    if (callback) callback();
  });
}

// Reached from the pop at 0, or straight from the timer setup when no whole second was left; in
// the second case there is no timer to destroy. The record is closed before the result window
// opens and the next-game event goes out.
void UIMainPage::EndActivityRun() {
  if (engine::Image* image = _countDownImg.get()) image->sceneObject().setActive(false);
  if (_activityPlayer) PlayerMgr::Instance()->OnActivityProgressEnd(_activityPlayer->configId);
  UIController::Instance()->OpenWindow<UIGameResultWindow_Activity>(
      UIPrefabPath::UI_GameResultWindow_Activity);
  GameNextArgs next(EnumEventType::Event_Game_Next);
  Raise(next);
  DestoryActivityTimer();
}

void UIMainPage::DestoryActivityTimer() {
  if (!_activityTimer) return;
  if (Foundation::Timer* timer = Foundation::Timer::Instance()) timer->DestroyTimer(_activityTimer, false);
  // Emptying the handle makes a repeated call harmless, which matters because setup, the end of
  // the run and the back button all come through here.
  _activityTimer = {};
}

// ---------------------------------------------------------------- progress

void UIMainPage::InitActivityProgress(bool showFx) {
  const auto config = CurrentActivity();
  if (!config || !_activityPlayer) return;
  if (engine::Image* box = _boxImg.get()) box->setSprite(AssetHelper::GetActivityItemBg(config->boxIcon));
  if (engine::Image* title = _activityTitleImg.get())
    title->setSprite(AssetHelper::GetActivityItemBg(config->titleBossIcon));
  const int progress = _activityPlayer->progress;
  const ActivityConfigMgr& activities = *ActivityConfigMgr::Instance();
  const auto reached = activities.GetRewardByIdProgress(config->id, progress);
  const auto next = activities.GetNextRewardByIdProgress(config->id, progress);
  // The bar measures total progress against the next reward's threshold, not the distance from the
  // last one: 30 of 50 fills 0.6. After the last reward there is no next one and the goal is 0.
  const int goal = next ? next->progress : 0;
  // A goal of 0 is already met: the bar is full rather than divided by zero.
  const float share = goal == 0 ? 1.f : static_cast<float>(progress) / static_cast<float>(goal);
  if (engine::Slider* slider = _activitySlider.get()) slider->setValue(share);
  if (engine::Text* text = _progressText_slider.get())
    text->setText(engine::text::format("{0}/{1}", progress, goal));
  // Shows the id of the reward already reached, or x0 before the first.
  if (engine::Text* text = _progressNumText.get())
    text->setText(engine::text::format("x{0}", reached ? reached->id : 0));
  // Until the coin fly-ins are built, the box effect plays nothing.
  (void)showFx;
}

// The event's arguments are not read; the new progress is taken from the record.
void UIMainPage::OnActivityProgressUpgrade(BaseEventArgs&) {
  InitActivityProgress(true);
}

// Leaves a run early: items slide out, the game changes to pve, the remaining seconds are handed
// to the player manager, the timer stops, and the items come back. The result window is not opened
// on this path.
void UIMainPage::OnBackActivityBtnClick() {
  MainPageItemAnimationArgs away(EnumEventType::Event_MainPage_ItemAnimation, false, true);
  Raise(away);
  GameChangeModelRivalArgs pve(EnumEventType::Event_Game_ChangeModel, GameModel::pve, false, std::string());
  Raise(pve);
  if (_activityPlayer)
    PlayerMgr::Instance()->OnActivityProgressBack(_activityPlayer->configId, _resetTime_activity);
  DestoryActivityTimer();
  MainPageItemAnimationArgs home(EnumEventType::Event_MainPage_ItemAnimation, true, false);
  Raise(home);
}

// ---------------------------------------------------------------- buff tip

void UIMainPage::OnShowBuffTip(BaseEventArgs& args) {
  auto* start = dynamic_cast<EventArgsOne<PropType>*>(&args);
  if (start) ShowBuffTip(start->param1);
}

void UIMainPage::ShowBuffTip(PropType type) {
  PageAnnouncements::ShowBuffTip(
      {_buffTipsGo.get(), _buffIcon.get(), _buffDescText.get(), _uIMainPageTip.get()}, type);
}

// ---------------------------------------------------------------- boss warning

void UIMainPage::OnNextCheckPoint(BaseEventArgs&) {
  // The warning may finish after the page is destroyed, so the callback goes through a handle and
  // then does nothing.
  engine::Handle<UIMainPage> self(this);
  PageAnnouncements::ShowBossWarning(_bossFightTran.get(), _bossFightTranImg.get(), _bossBlink, [self] {
    if (UIMainPage* page = self.get()) page->HideBossBanner();
  });
}

void UIMainPage::HideBossBanner() {
  if (engine::RectTransform* banner = _bossFightTran.get()) banner->sceneObject().setActive(false);
}
