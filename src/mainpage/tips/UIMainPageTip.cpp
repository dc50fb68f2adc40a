/*
 * Plays a tip's skeletal animation and shows or hides two objects around it. PlayAnim shows the
 * spine object and starts the track, the skeleton's event then turns the content on, and
 * completion runs the caller's action and hides both. A play number ties each completion to the
 * play that asked for it.
 */
#include "mainpage/tips/UIMainPageTip.h"

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonState.h"

// Called from both start() and PlayAnim, whichever comes first; a nonzero listener id stops a
// second subscription.
void UIMainPageTip::Init() {
  engine::UISkeletonPlayer* graphic = _skeletonAnimation.get();
  if (!graphic || _eventListener != 0) return;
  _animationState = &graphic->state();
  _skeloton = &graphic->skeleton();
  // Stays null when the skeleton has no such event, and AnimationEvent then ignores every event.
  _eventData = graphic->data ? graphic->data->findEvent(eventName) : nullptr;
  engine::Handle<UIMainPageTip> self(this);
  _eventListener = _animationState->onEvent([self](engine::AnimTrack& entry, const engine::SkeletonEvent& e) {
    if (UIMainPageTip* tip = self.get()) tip->AnimationEvent(entry, e);
  });
}

void UIMainPageTip::AnimationEvent(engine::AnimTrack& /*entry*/, const engine::SkeletonEvent& e) {
  // Compares the address of the event's data, not its name.
  if (!_eventData || e.data() != _eventData) return;
  if (engine::SceneObject* content = _contentGo.get()) content->setActive(true);
}

void UIMainPageTip::PlayAnim(std::function<void()> callback) {
  if (engine::SceneObject* spine = _spineGo.get()) spine->setActive(true);
  _callBack = std::move(callback);
  Init();
  engine::UISkeletonPlayer* skeleton = _skeletonAnimation.get();
  engine::AnimTrack* track = skeleton ? skeleton->state().setAnimation(0, _startAnimName, false) : nullptr;
  // If play 2 starts while play 1 runs, _playing is 2, so a completion carrying 1 is dropped.
  const int play = ++_playing;
  if (!track) {
    OnAnimComplete();
    return;
  }
  engine::Handle<UIMainPageTip> self(this);
  track->onComplete([self, play](engine::AnimTrack&) {
    UIMainPageTip* tip = self.get();
    if (tip && play == tip->_playing) tip->OnAnimComplete();
  });
}

void UIMainPageTip::OnAnimComplete() {
  auto callback = std::move(_callBack);
  // A moved-from std::function has no guaranteed content, so it is cleared explicitly.
  _callBack = nullptr;
  if (callback) callback();
  if (engine::SceneObject* spine = _spineGo.get()) spine->setActive(false);
  if (engine::SceneObject* content = _contentGo.get()) content->setActive(false);
}

void UIMainPageTip::Bind(engine::Binder<UIMainPageTip>& b) {
  b.field("_spineGo", &UIMainPageTip::_spineGo)
      .field("_contentGo", &UIMainPageTip::_contentGo)
      .field("_startAnimName", &UIMainPageTip::_startAnimName)
      .field("eventName", &UIMainPageTip::eventName)
      .field("_skeletonAnimation", &UIMainPageTip::_skeletonAnimation);
}
