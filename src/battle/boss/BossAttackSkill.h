#pragma once
// Turrets: at each deployment every turret shoots down the nearest shot within its reach, stretching
// its beam to the shot, and returns that shot to the pool when the beam arrives.
#include <memory>
#include <vector>

#include "battle/boss/BossBaseSkill.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class BossAttackBlock : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> _fireTrans;  // the beam, "fire"; a turret without one only lacks the look

  static constexpr float kBeamPerUnit = 85.f;  // beam scale per world unit, in image pixels

  void Deploy(const std::shared_ptr<BossSkillConfig>& config);

 protected:
  void awake() override;
};

class BossAttackSkill : public BossBaseSkill {
 public:
  std::vector<engine::Handle<BossAttackBlock>> _blocks;

  void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) override;

 protected:
  void awake() override;
};
