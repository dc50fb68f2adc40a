/*
 * Offers a prop for a rewarded video and switches between an offer view and an in-use view with a
 * countdown. InitData is the centre: it picks the record to show, decides whether that buff is
 * still running, and sets the views and the timer to match. The delayed reveal, a tap without a
 * record, a started buff and the prop-in-use event all lead to it. Through that event the button
 * also follows buffs of its type that were started elsewhere.
 */
#include "mainpage/propbuttons/UIMainPageVedioBtn_Money.h"

#include <algorithm>

#include "battle/BattleEvents.h"
#include "battle/props/PropCtrl.h"
#include "core/EventDispatcher.h"
#include "core/TimeUtils.h"
#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "mainpage/propbuttons/VideoPropRecords.h"
#include "platform/IAAMgr.h"
#include "platform/VideoLoadItem.h"
#include "ui/LanguageCtrl.h"
#include "ui/MyText.h"

namespace records = VideoPropRecords;

namespace {

constexpr int kOfferText = 169;  // "Buff for {0} min"

// Unlisted types share the "finalboom" label, so a new type needs its own case to be counted
// apart.
const char* AdPosition(PropType type) {
  switch (type) {
    case PropType::skillUpTime:
      return "skill";
    case PropType::incomeUp:
      return "doublecold";
    case PropType::autoBomb:
      return "auto";
    default:
      return "finalboom";
  }
}

template <class T>
engine::Handle<T> ComponentOf(engine::SceneObject* object) {
  return engine::Handle<T>(object ? object->getComponent<T>() : nullptr);
}

}  // namespace

void UIMainPageVedioBtn_Money::Bind(engine::Binder<UIMainPageVedioBtn_Money>& b) {
  b.field("_propType", &UIMainPageVedioBtn_Money::_propType)
      .field("_showTime", &UIMainPageVedioBtn_Money::_showTime);
}

void UIMainPageVedioBtn_Money::awake() {
  engine::SceneObject& self = sceneObject();
  _notUseGo = engine::Handle<engine::SceneObject>(records::Child(self, "notUseGo"));
  _useGo = engine::Handle<engine::SceneObject>(records::Child(self, "useGo"));
  _timeText_notUse = ComponentOf<MyText>(records::Child(self, "notUseGo/timeText_notUse"));
  _timeText_Use = ComponentOf<MyText>(records::Child(self, "useGo/timeText_Use"));
  _vidioLoadItem = ComponentOf<VideoLoadItem>(records::Child(self, "notUseGo/vidioLoadItem"));
  _selfBtn = engine::Handle<engine::Button>(self.getComponent<engine::Button>());
  _curPos = transform().position();
  if (engine::Button* button = _selfBtn.get()) {
    engine::Handle<UIMainPageVedioBtn_Money> me(this);
    button->onClick.addListener([me] {
      if (UIMainPageVedioBtn_Money* btn = me.get()) btn->OnSelfBtnClick();
    });
  }
  ShowVedioBtn();
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Prop_Useing,
                                           Listener::of<&UIMainPageVedioBtn_Money::UsePropStateChange>(this));
  _listening = true;
}

void UIMainPageVedioBtn_Money::onDestroy() {
  if (_listening)
    if (EventDispatcher* events = EventDispatcher::Instance())
      events->RemoveListener(EnumEventType::Event_Prop_Useing,
                             Listener::of<&UIMainPageVedioBtn_Money::UsePropStateChange>(this));
  // Runs even when nothing was listening, which is harmless because Stop accepts an empty handle.
  Stop(_timerEvent);
}

void UIMainPageVedioBtn_Money::Stop(Foundation::TimerEvent& timer) {
  if (timer)
    if (Foundation::Timer* timers = Foundation::Timer::Instance()) timers->DestroyTimer(timer, false);
  timer = {};
}

void UIMainPageVedioBtn_Money::ShowVedioBtn() {
  Stop(_timerEvent);
  if (Foundation::Timer* timers = Foundation::Timer::Instance()) {
    engine::Handle<UIMainPageVedioBtn_Money> me(this);
    // The handle of this one-shot timer is not kept: the method runs once, from awake, and the
    // timer is tied to the button's scene object.
    timers
        ->Register(_showTime, false,
                   [me](std::vector<std::any>&) {
                     if (UIMainPageVedioBtn_Money* btn = me.get()) btn->OnShowStep();
                   })
        .AddTo(&sceneObject());
  }
  sceneObject().setActive(false);
}

// Only a page made after the guide's bomb step shows the button; nothing brings it back later.
void UIMainPageVedioBtn_Money::OnShowStep() {
  if (!records::ButtonsUnlocked()) return;
  sceneObject().setActive(true);
  // No reset here: a buff still running when the page is made goes on with its remaining time.
  InitData(false);
}

// Scans the whole list without stopping, so the last running record of the type wins. Empty
// entries are skipped, and null means none is running.
std::shared_ptr<PropUse> UIMainPageVedioBtn_Money::LastInUse(const SharedList<PropUse>& list, PropType type) {
  std::shared_ptr<PropUse> found;
  for (const auto& record : list)
    if (record && record->typeId == type && record->state == PropUseState::Using) found = record;
  return found;
}

void UIMainPageVedioBtn_Money::InitData(bool isReset) {
  _selfData = records::FirstVideoRecord(_propType);
  // Keeps the button's own video record aside, because the record shown may be replaced below by a
  // bought one while the offer must still quote the video's duration.
  _selfData_other = _selfData;
  PlayerMgr* players = PlayerMgr::Instance();
  // The other lists are searched only when the button's own record is idle; a running one is never
  // replaced.
  if (_selfData && _selfData->state != PropUseState::Using && players && players->GetPlayer()) {
    // A buff of this type bought in the prop tab shows here too; a running video one wins.
    if (auto bought = LastInUse(players->player().props, _propType)) _selfData = bought;
    if (auto watched = LastInUse(players->player().propsVedio, _propType)) _selfData = watched;
  }
  _propConfig = records::ConfigOf(_selfData);
  _propConfig_other = records::ConfigOf(_selfData_other);
  if (!_selfData) return;
  if (isReset && _selfData->state == PropUseState::Using) {
    Stop(_timerEvent);
    // The record is now idle, so the code below goes on to the offer view and starts no countdown.
    _selfData->state = PropUseState::None;
    if (PropCtrl* props = PropCtrl::Instance()) props->UsePropEnd(_selfData->typeId);
  }
  if (VideoLoadItem* item = _vidioLoadItem.get()) {
    const bool idle = _selfData->state == PropUseState::None;
    item->setEnabled(idle);
    item->sceneObject().setActive(idle);
  }
  if (MyText* offer = _timeText_notUse.get()) {
    // Minutes come from the video record's config: a duration of 600 seconds is offered as 10, and
    // a missing config as 0.
    const float minutes = _propConfig_other ? _propConfig_other->duration / 60.f : 0.f;
    engine::Handle<MyText> text(offer);
    // The action may run after this call returns, so it holds a handle and a copy of the minutes,
    // and looks up the language when it runs.
    offer->SetFontAction([text, minutes] {
      MyText* shown = text.get();
      LanguageCtrl* languages = LanguageCtrl::Instance();
      if (shown && languages)
        shown->setText(engine::text::format(languages->GetLanguageById(kOfferText), minutes));
    });
  }
  // Needs the in-use state, a config and time left. A rest of exactly 0 still counts as running,
  // so the first countdown tick ends it and tells the prop controller.
  const bool running = _selfData->state == PropUseState::Using && _propConfig &&
                       records::RestSeconds(*_selfData, *_propConfig) >= 0.f;
  if (!running) {
    // Also frees a record whose time ran out or whose config is missing, so that a tap can start
    // it again.
    _selfData->state = PropUseState::None;
    Stop(_timerEvent);
    ShowViews(false);
    return;
  }
  ShowViews(true);
  // The bomb falls once, from the step that started it; a refill never drops another.
  if (_selfData->typeId != PropType::boom)
    if (PropCtrl* props = PropCtrl::Instance()) props->UsePropBegin(_selfData->typeId, _propConfig->operand);
  StartCountdown();
}

// The two views are always set together, so exactly one is active when both exist.
void UIMainPageVedioBtn_Money::ShowViews(bool inUse) {
  if (engine::SceneObject* offer = _notUseGo.get()) offer->setActive(!inUse);
  if (engine::SceneObject* use = _useGo.get()) use->setActive(inUse);
}

void UIMainPageVedioBtn_Money::StartCountdown() {
  Stop(_timerEvent);
  Foundation::Timer* timers = Foundation::Timer::Instance();
  if (!timers) return;
  engine::Handle<UIMainPageVedioBtn_Money> me(this);
  _timerEvent =
      timers
          ->Register(records::TimerKey(sceneObject(), "countdown"), records::kTickSeconds, -1, false,
                     [me](std::vector<std::any>&) {
                       if (UIMainPageVedioBtn_Money* btn = me.get()) btn->OnCountdownTick();
                     })
          .AddTo(&sceneObject());
  // Fills in the time at once instead of after the first interval. It must follow the
  // registration, since this very tick may find the buff over and stop the timer just stored.
  OnCountdownTick();
}

void UIMainPageVedioBtn_Money::OnCountdownTick() {
  if (!_selfData || !_propConfig) return;
  // The rest comes from the record each time, so irregular ticks do not change when the buff ends.
  const float rest = records::RestSeconds(*_selfData, *_propConfig);
  if (MyText* text = _timeText_Use.get())
    text->setText(TimeUtils::secondsToString(static_cast<int>(std::max(rest, 0.f))));
  if (rest > 0.f) return;
  ShowViews(false);
  if (PropCtrl* props = PropCtrl::Instance()) props->UsePropEnd(_selfData->typeId);
  // Without this the next tap would be refused as if the buff were still running.
  _selfData->state = PropUseState::None;
  Stop(_timerEvent);
}

void UIMainPageVedioBtn_Money::OnSelfBtnClick() {
  if (!_selfData) InitData(false);
  // The record may be a bought buff, so one of those also blocks the video until it ends.
  if (!_selfData || _selfData->state == PropUseState::Using) return;
  PlayVideo();
}

void UIMainPageVedioBtn_Money::PlayVideo() {
  if (records::HasUsedBombProp() || _selfData->typeId != PropType::boom) {
    IAAMgr* ads = IAAMgr::Instance();
    // With no video loaded the tap is only tracked, and the offer stays up.
    if (ads->IsRewardLoaded()) {
      engine::Handle<UIMainPageVedioBtn_Money> me(this);
      ads->ShowRewardedVideo(records::kVideoTag, [me](bool success) {
        if (UIMainPageVedioBtn_Money* btn = me.get()) btn->OnVideoResult(success);
      });
    }
    ads->TrackRewardButtonClick(records::kVideoTag);
    return;
  }
  records::SendFreeBombAnalytics();
  // The free bomb is marked as spent before the buff starts, so from here on a bomb needs a video.
  records::SetUsedBombProp();
  StartBuff();
  records::RaiseStart(_propType);
}

void UIMainPageVedioBtn_Money::OnVideoResult(bool success) {
  // The answer can come much later, so the record is checked again, and a failed video changes
  // nothing.
  if (!success || !_selfData) return;
  records::SendAdShown(AdPosition(_propType));
  StartBuff();
  records::RaiseStart(_propType);
}

// The start step begins the prop once and tells the battle; the event brings this button's own refill.
void UIMainPageVedioBtn_Money::StartBuff() {
  // Must precede InitData, which would otherwise find an idle record and put the offer view back.
  records::MarkStarted(*_selfData);
  InitData(false);
  // Without a config InitData has already returned the record to idle, so there is nothing to
  // begin or announce.
  if (!_propConfig) return;
  if (_selfData->typeId == PropType::boom)
    if (PropCtrl* props = PropCtrl::Instance()) props->UsePropBegin(PropType::boom, _propConfig->operand);
  records::RaiseUseing(_selfData->typeId, _propConfig->operand);
}

void UIMainPageVedioBtn_Money::UsePropStateChange(BaseEventArgs& args) {
  const auto* use = dynamic_cast<const PropUseingArgs*>(&args);
  // InitData must never raise this event itself: the handler would call it again without end.
  if (use && use->param1 == _propType) InitData(false);
}
