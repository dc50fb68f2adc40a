/*
 * Drives a floating prop button with three timers: one waits before the reveal, one drains the
 * stay ring, one refreshes the seconds of a running buff. The reveal resets the player's prop
 * record and starts the ring; a tap or an empty ring then shifts the button off screen without
 * deactivating it. A watched video, or the free first bomb, marks that record as started, and
 * InitData reads the record to begin the prop and its countdown. A level-up or a mode change hides
 * the button and starts the cycle again.
 */
#include "mainpage/propbuttons/UIMainPageVedioBtn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/props/PropCtrl.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "engine/app/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "mainpage/propbuttons/VideoPropRecords.h"
#include "platform/IAAMgr.h"
#include "platform/VideoLoadItem.h"
#include "ui/MyText.h"

namespace records = VideoPropRecords;

namespace {

// Any type without its own case is reported as "finalboom", so a new prop type needs a case here
// to be told apart in the ad statistics.
const char* AdPosition(PropType type) {
  switch (type) {
    case PropType::skillUpTime:
      return "skill";
    case PropType::autoBomb:
      return "auto";
    default:
      return "finalboom";
  }
}

// A missing child gives an empty handle. Users of these handles test them first, so a prefab
// without that child loses only that part of the button.
template <class T>
engine::Handle<T> ComponentOf(engine::SceneObject* object) {
  return engine::Handle<T>(object ? object->getComponent<T>() : nullptr);
}

}  // namespace

void UIMainPageVedioBtn::Bind(engine::Binder<UIMainPageVedioBtn>& b) {
  b.field("_propType", &UIMainPageVedioBtn::_propType)
      .field("_showTime", &UIMainPageVedioBtn::_showTime)
      .field("_stayTime", &UIMainPageVedioBtn::_stayTime);
}

void UIMainPageVedioBtn::awake() {
  engine::SceneObject& self = sceneObject();
  _selfBtn = engine::Handle<engine::Button>(self.getComponent<engine::Button>());
  _selfRect = engine::Handle<engine::RectTransform>(self.rectTransform());
  _cdImg = ComponentOf<engine::Image>(records::Child(self, "cdImg"));
  _timeText = ComponentOf<MyText>(records::Child(self, "timeText"));
  _fingerGo = engine::Handle<engine::SceneObject>(records::Child(self, "fingerGo"));
  _vedioIconGo = engine::Handle<engine::SceneObject>(records::Child(self, "vedioImg"));
  _vidioLoadItem = ComponentOf<VideoLoadItem>(records::Child(self, "vidioLoadItem"));
  // The home position is read before anything moves the button. Both leaving and returning are
  // computed from it, so a later read could store the off-screen place as home.
  if (engine::RectTransform* rect = _selfRect.get()) _curPos = rect->anchoredPosition();
  if (engine::Button* button = _selfBtn.get()) {
    engine::Handle<UIMainPageVedioBtn> me(this);
    button->onClick.addListener([me] {
      if (UIMainPageVedioBtn* btn = me.get()) btn->OnSelfBtnClick();
    });
  }
  UpdateVideoLoadItem();
  // Deactivates the button at once; it appears only when the wait is over and the buttons are
  // unlocked.
  ShowVedioBtn();
  EventDispatcher* events = EventDispatcher::Instance();
  events->AddListener(EnumEventType::Event_MainPage_DownBtnClick,
                      Listener::of<&UIMainPageVedioBtn::OnDownBtnClick>(this));
  // A click on the page background during the guide hides the finger just as the down button does,
  // so both events share one handler.
  events->AddListener(EnumEventType::Event_Guide_ClickMainPageBg,
                      Listener::of<&UIMainPageVedioBtn::OnDownBtnClick>(this));
  events->AddListener(EnumEventType::Event_MainPage_UpgradePveLv,
                      Listener::of<&UIMainPageVedioBtn::OnGameWinNextLv>(this));
  events->AddListener(EnumEventType::Event_Game_ChangeModel,
                      Listener::of<&UIMainPageVedioBtn::OnGameChangeModel>(this));
  _listening = true;
}

void UIMainPageVedioBtn::onDestroy() {
  // The flag is set at the end of awake, so a button that never woke has no listeners to remove.
  if (!_listening) return;
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    events->RemoveListener(EnumEventType::Event_MainPage_DownBtnClick,
                           Listener::of<&UIMainPageVedioBtn::OnDownBtnClick>(this));
    events->RemoveListener(EnumEventType::Event_Guide_ClickMainPageBg,
                           Listener::of<&UIMainPageVedioBtn::OnDownBtnClick>(this));
    events->RemoveListener(EnumEventType::Event_MainPage_UpgradePveLv,
                           Listener::of<&UIMainPageVedioBtn::OnGameWinNextLv>(this));
    events->RemoveListener(EnumEventType::Event_Game_ChangeModel,
                           Listener::of<&UIMainPageVedioBtn::OnGameChangeModel>(this));
  }
  Stop(_timerEvent);
  Stop(_timerEventStay);
  Stop(_timerEventShow);
}

// Takes the handle by reference and empties it, so stopping twice or stopping an unused timer does
// nothing.
void UIMainPageVedioBtn::Stop(Foundation::TimerEvent& timer) {
  if (timer)
    if (Foundation::Timer* timers = Foundation::Timer::Instance()) timers->DestroyTimer(timer, false);
  timer = {};
}

// Cancels a pending reveal first, so two level-ups in quick succession still give one reveal,
// counted from the later one. The stay timer is not touched here: the event handlers stop it
// before calling.
void UIMainPageVedioBtn::ShowVedioBtn() {
  Stop(_timerEvent);
  Stop(_timerEventShow);
  if (Foundation::Timer* timers = Foundation::Timer::Instance()) {
    engine::Handle<UIMainPageVedioBtn> me(this);
    _timerEventShow = timers
                          ->Register(_showTime, false,
                                     [me](std::vector<std::any>&) {
                                       if (UIMainPageVedioBtn* btn = me.get()) btn->OnShowStep();
                                     })
                          .AddTo(&sceneObject());
  }
  _isShow = false;
  sceneObject().setActive(false);
}

void UIMainPageVedioBtn::OnShowStep() {
  // The one-shot timer has just fired, so its handle is dropped without a destroy call.
  _timerEventShow = {};
  // If the buttons are still locked, the button stays hidden until the next level-up or mode
  // change starts a new wait.
  if (records::ButtonsUnlocked()) {
    _isShow = true;
    sceneObject().setActive(true);
    BackScreen();
    // Every reveal passes true, so a buff still running from the previous cycle is ended before
    // the new offer.
    InitData(true);
  }
  UpdateVideoBadge();
  UpdateVideoLoadItem();
}

// The video icon appears once the free bomb has been used. The flag is shared, so it governs
// buttons of other prop types too.
void UIMainPageVedioBtn::UpdateVideoBadge() {
  if (engine::SceneObject* badge = _vedioIconGo.get()) badge->setActive(records::HasUsedBombProp());
}

void UIMainPageVedioBtn::UpdateVideoLoadItem() {
  VideoLoadItem* item = _vidioLoadItem.get();
  if (!item) return;
  const bool shown = records::HasUsedBombProp();
  item->setEnabled(shown);
  item->sceneObject().setActive(shown);
}

void UIMainPageVedioBtn::BackScreen() {
  if (engine::RectTransform* rect = _selfRect.get()) rect->setAnchoredPosition(_curPos);
  UpdateVideoBadge();
  if (engine::Image* ring = _cdImg.get()) ring->setFillAmount(1.f);
  _stayRest = _stayTime;
  Stop(_timerEventStay);
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  // Twice the ticks the stay needs. The count is only an upper bound, because OnStayTick stops the
  // timer when the remaining time runs out.
  const int ticks = static_cast<int>(_stayTime / records::kTickSeconds * 2);
  engine::Handle<UIMainPageVedioBtn> me(this);
  // Bound to the button: a page destroyed mid-stay takes the ring's timer with it.
  _timerEventStay =
      timers
          ->Register(records::TimerKey(sceneObject(), "stay"), records::kTickSeconds, ticks, false,
                     [me](std::vector<std::any>&) {
                       if (UIMainPageVedioBtn* btn = me.get()) btn->OnStayTick();
                     })
          .AddTo(&sceneObject());
}

void UIMainPageVedioBtn::OnStayTick() {
  _stayRest -= records::kTickSeconds;
  // A stay time of zero shows an empty ring instead of dividing by zero.
  if (engine::Image* ring = _cdImg.get()) ring->setFillAmount(_stayTime > 0.f ? _stayRest / _stayTime : 0.f);
  if (_stayRest > 0.f) return;
  Stop(_timerEventStay);
  LeaveScreen();
}

void UIMainPageVedioBtn::LeaveScreen() {
  // Moves right by one screen width from home, not from the current place, so repeated calls do
  // not add up: home x 40 on a 1080-wide screen always gives 1120.
  if (engine::RectTransform* rect = _selfRect.get())
    rect->setAnchoredPosition({_curPos.x + static_cast<float>(engine::Screen::width()), _curPos.y});
}

void UIMainPageVedioBtn::InitData(bool isReset) {
  // The lookup is repeated on each call because the record can be absent earlier; without one the
  // method ends with the config empty too.
  _selfData = records::FirstVideoRecord(_propType);
  _propConfig = records::ConfigOf(_selfData);
  if (!_selfData) return;
  if (isReset && _selfData->state == PropUseState::Using) {
    // After the reset the state is None, so the next check clears the text and returns; no
    // countdown follows.
    Stop(_timerEvent);
    _selfData->state = PropUseState::None;
    // A reset buff ends for the battle too, not only on the button.
    if (PropCtrl* props = PropCtrl::Instance()) props->UsePropEnd(_propType);
  }
  if (_selfData->state != PropUseState::Using || !_propConfig) {
    if (MyText* text = _timeText.get()) text->setText("");
    return;
  }
  const float rest = records::RestSeconds(*_selfData, *_propConfig);
  // Time ran out before this call, for example while the game was closed. The record is freed for
  // a new offer and the prop is not begun.
  if (rest < 0.f) {
    _selfData->state = PropUseState::None;
    if (MyText* text = _timeText.get()) text->setText("");
    return;
  }
  // The bomb falls once, from the step that started it; a refill never drops another.
  if (_propType != PropType::boom) {
    if (PropCtrl* props = PropCtrl::Instance()) props->UsePropBegin(_propType, _propConfig->operand);
    records::RaiseUseing(_propType, _propConfig->operand);
  }
  StartCountdown(rest);
}

void UIMainPageVedioBtn::StartCountdown(float rest) {
  Stop(_timerEvent);
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  // The doubled count leaves slack. The end is decided by the clock in OnCountdownTick, not by
  // running out of ticks.
  const int ticks = static_cast<int>(rest / records::kTickSeconds) * 2;
  engine::Handle<UIMainPageVedioBtn> me(this);
  _timerEvent =
      timers
          ->Register(records::TimerKey(sceneObject(), "countdown"), records::kTickSeconds, ticks, false,
                     [me](std::vector<std::any>&) {
                       if (UIMainPageVedioBtn* btn = me.get()) btn->OnCountdownTick();
                     })
          .AddTo(&sceneObject());
}

void UIMainPageVedioBtn::OnCountdownTick() {
  if (!_selfData || !_propConfig) return;
  // Computed anew from the record instead of subtracting ticks, so late or skipped ticks cannot
  // lengthen the buff.
  const float rest = records::RestSeconds(*_selfData, *_propConfig);
  if (MyText* text = _timeText.get())
    text->setText(std::to_string(static_cast<int>(std::max(std::floor(rest), 0.f))) + "S");
  if (rest <= 0.f) EndBuff();
}

void UIMainPageVedioBtn::EndBuff() {
  if (MyText* text = _timeText.get()) text->setText("");
  if (PropCtrl* props = PropCtrl::Instance()) props->UsePropEnd(_propType);
  // Returning the state to None is what lets the next tap through.
  if (_selfData) _selfData->state = PropUseState::None;
  Stop(_timerEvent);
}

void UIMainPageVedioBtn::HideFinger() {
  if (engine::SceneObject* finger = _fingerGo.get())
    if (finger->activeSelf()) finger->setActive(false);
}

void UIMainPageVedioBtn::OnSelfBtnClick() {
  HideFinger();
  // A record missing at the reveal may exist by now, so the tap looks once more before giving up.
  if (!_selfData) InitData(false);
  if (!_selfData || _selfData->state == PropUseState::Using) return;
  // The button leaves on any accepted tap, even when no video turns out to be loaded.
  LeaveScreen();
  Stop(_timerEventStay);
  PlayVideo();
}

void UIMainPageVedioBtn::PlayVideo() {
  // Only a bomb button whose free use is still open skips the video. The record must exist here,
  // which the tap handler has checked.
  if (records::HasUsedBombProp() || _selfData->typeId != PropType::boom) {
    IAAMgr* ads = IAAMgr::Instance();
    if (ads->IsRewardLoaded()) {
      // The page may be gone when the ad answers.
      engine::Handle<UIMainPageVedioBtn> me(this);
      ads->ShowRewardedVideo(records::kVideoTag, [me](bool success) {
        if (UIMainPageVedioBtn* btn = me.get()) btn->OnVideoResult(success);
      });
    }
    ads->TrackRewardButtonClick(records::kVideoTag);
    return;
  }
  records::SendFreeBombAnalytics();
  // Recorded before the buff starts, so the free offer is already spent when anything below reads
  // the flag.
  records::SetUsedBombProp();
  StartBuff();
  records::RaiseStart(_propType);
}

void UIMainPageVedioBtn::OnVideoResult(bool success) {
  // A video that was not completed gives nothing and leaves the record unchanged.
  if (!success || !_selfData) return;
  records::SendAdShown(AdPosition(_propType));
  StartBuff();
  records::CountActivityBomb();
  records::RaiseStart(_propType);
}

void UIMainPageVedioBtn::StartBuff() {
  // Must come first: InitData below starts a countdown only for a record already marked as in use.
  records::MarkStarted(*_selfData);
  if (_propType == PropType::boom && _propConfig) {
    if (PropCtrl* props = PropCtrl::Instance()) props->UsePropBegin(_propType, _propConfig->operand);
    records::RaiseUseing(_propType, _propConfig->operand);
  }
  InitData(false);
}

void UIMainPageVedioBtn::OnDownBtnClick(BaseEventArgs&) {
  HideFinger();
}

void UIMainPageVedioBtn::OnGameWinNextLv(BaseEventArgs&) {
  // Without this the old ring would keep draining while the button is hidden and waiting for its
  // next reveal.
  Stop(_timerEventStay);
  ShowVedioBtn();
}

void UIMainPageVedioBtn::OnGameChangeModel(BaseEventArgs&) {
  Stop(_timerEventStay);
  ShowVedioBtn();
}
