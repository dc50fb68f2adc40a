#pragma once
// A blade: stands where it was placed and, at its animation's strike ("event1"), cuts one straight line
// 8 units deep into the map from the first opaque pixel toward the centre, all in that frame. It stays
// until the map ends.
#include "battle/skills/BaseSkillModel.h"
#include "engine/core/Handle.h"
#include "engine/skeleton/SkeletonPlayer.h"

class OneHitSkillModel : public BaseSkillModel {
 public:
  static constexpr int kCutSteps = 400;
  static constexpr float kCutSpacing = 0.02f;
  static constexpr const char* kStrikeEvent = "event1";

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void EraseMask() override {}
  void Attack();

 protected:
  void awake() override;
  void Move(float) override {}

 private:
  engine::Handle<engine::SkeletonPlayer> _skeletonAnimation;
  engine::Handle<engine::SkeletonPlayer> _shanbaiAnimation;
};
