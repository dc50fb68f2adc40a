#pragma once
// A volcano: slides in 1 s from the map centre out to the map's edge on its side, sticks there and
// erupts six times, half a second apart. Each eruption whose "start" animation completes before the
// next one begins throws three bombs from the crater.
#include "battle/skills/BaseSkillModel.h"
#include "core/TimerEvent.h"
#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonPlayer.h"

class VolcanoSkillModel : public BaseSkillModel {
 public:
  static constexpr float kSlide = 1.f;
  static constexpr float kEruptionInterval = 0.5f;
  static constexpr int kEruptions = 6;

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void Stop(BaseEventArgs& args) override;
  void Attack();
  void FireChild();

 protected:
  void awake() override;
  void onDestroy() override;
  void Move(float) override {}

 private:
  void Erupt();
  void StopTimer();

  engine::Handle<engine::Transform> _fireTrans;
  Foundation::TimerEvent _timerEvent;
  engine::Handle<engine::SkeletonPlayer> _skeletonAnimation;
  engine::Tween _slide;
  int _eruptions = 0;
  int _completeListener = -1;
};
