/*
 * Starts an animation on a skeleton player and turns the player's repeated signals into two single
 * calls to the owner. Init stores both callbacks and subscribes; the two handlers each take their
 * callback out before calling it. The flags record which subscriptions exist, so that calling Init
 * again adds no second one.
 */
#include "mainpage/shared/fx/UIFxSpineModel.h"

#include <utility>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonState.h"

void UIFxSpineModel::Init(std::function<void()> eventCallback, std::function<void()> endCallback) {
  _eventCallback = std::move(eventCallback);
  _endCallback = std::move(endCallback);
  engine::UISkeletonPlayer* graphic = _skeletonGraphic.get();
  if (!graphic) return;
  _animationState = &graphic->state();
  _skeloton = &graphic->skeleton();
  engine::SkeletonState& state = *_animationState;
  // Looked up by name once per run, then compared by pointer. If the skeleton has no such event
  // this is null and the event callback is not called.
  _eventData = graphic->data ? graphic->data->findEvent(_eventName) : nullptr;
  engine::Handle<UIFxSpineModel> self(this);
  if (!_hasSetAttackEvent) {
    state.onEvent([self](engine::AnimTrack& entry, const engine::SkeletonEvent& e) {
      if (UIFxSpineModel* model = self.get()) model->HandleAttackAnimationEvent(entry, e);
    });
    _hasSetAttackEvent = true;
  }
  state.setAnimation(0, _defaultAnimName, false);
  if (!_hasCompleteCallback) {
    _completeListener = state.onComplete([self](engine::AnimTrack& entry) {
      if (UIFxSpineModel* model = self.get()) model->OnAnimComplete(entry);
    });
    _hasCompleteCallback = true;
  }
}

void UIFxSpineModel::HandleAttackAnimationEvent(engine::AnimTrack& /*entry*/,
                                                const engine::SkeletonEvent& e) {
  if (!_eventData || e.data() != _eventData || !_eventCallback) return;
  // Emptied before the call, so a repeated event finds nothing, and a new callback set by an Init
  // inside the call is not wiped afterwards.
  auto callback = std::move(_eventCallback);
  _eventCallback = nullptr;
  callback();
}

void UIFxSpineModel::OnAnimComplete(engine::AnimTrack& /*entry*/) {
  auto end = std::move(_endCallback);
  _endCallback = nullptr;
  if (_skeletonGraphic.get() && _animationState) _animationState->remove(_completeListener);
  _completeListener = -1;
  _hasCompleteCallback = false;
  // Called last, with the listener gone and the flag cleared, so the callback may call Init and
  // get a fresh subscription.
  if (end) end();
}

void UIFxSpineModel::Bind(engine::Binder<UIFxSpineModel>& b) {
  b.field("_defaultAnimName", &UIFxSpineModel::_defaultAnimName)
      .field("_eventName", &UIFxSpineModel::_eventName)
      .field("_skeletonGraphic", &UIFxSpineModel::_skeletonGraphic);
}
