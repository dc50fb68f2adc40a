#pragma once
// A one-shot skeletal burst on the UI layer: it plays its animation once, reports its named animation
// event at most once per run, then its end. The instance is reused through the pool; its event handler
// is subscribed once for good, its end handler again at each run.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/skeleton/UISkeletonPlayer.h"
#include "engine/template/Binder.h"

namespace engine {
class AnimTrack;
class Skeleton;
class SkeletonEvent;
class SkeletonState;
struct EventData;
}  // namespace engine

class UIFxSpineModel : public engine::Behaviour {
 public:
  std::string _defaultAnimName;
  std::string _eventName;
  engine::Handle<engine::UISkeletonPlayer> _skeletonGraphic;

  void Init(std::function<void()> eventCallback, std::function<void()> endCallback);
  void HandleAttackAnimationEvent(engine::AnimTrack& entry, const engine::SkeletonEvent& e);
  void OnAnimComplete(engine::AnimTrack& entry);

  static void Bind(engine::Binder<UIFxSpineModel>& b);

 private:
  // Parts of _skeletonGraphic, cached at Init: read only while its handle is live.
  engine::Skeleton* _skeloton = nullptr;
  engine::SkeletonState* _animationState = nullptr;
  const engine::EventData* _eventData = nullptr;
  std::function<void()> _eventCallback;
  std::function<void()> _endCallback;
  bool _hasSetAttackEvent = false;
  bool _hasCompleteCallback = false;
  int _completeListener = -1;
};
