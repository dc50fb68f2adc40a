#pragma once
// A short announcement played by a skeletal animation: the content shows when the animation fires its
// named event, and everything hides when the animation completes. A second play replaces the first and
// its end action.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/UISkeletonPlayer.h"
#include "engine/template/Binder.h"

namespace engine {
class AnimTrack;
class Skeleton;
class SkeletonEvent;
class SkeletonState;
struct EventData;
}  // namespace engine

class UIMainPageTip : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UIMainPageTip>& b);
  void PlayAnim(std::function<void()> callback);

 protected:
  void start() override { Init(); }

 private:
  void Init();
  void AnimationEvent(engine::AnimTrack& entry, const engine::SkeletonEvent& e);
  void OnAnimComplete();

  engine::Handle<engine::SceneObject> _spineGo;
  engine::Handle<engine::SceneObject> _contentGo;
  std::string _startAnimName = "start";
  std::string eventName = "show";
  engine::Handle<engine::UISkeletonPlayer> _skeletonAnimation;
  // Parts of _skeletonAnimation: read only while its handle is live.
  engine::Skeleton* _skeloton = nullptr;
  engine::SkeletonState* _animationState = nullptr;
  const engine::EventData* _eventData = nullptr;
  std::function<void()> _callBack;
  int _eventListener = 0;
  int _playing = 0;  // the play whose completion counts; an older one's is ignored
};
