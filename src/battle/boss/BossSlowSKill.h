#pragma once
// Zones that slow what crosses them by the row's factor. Until their first deployment they absorb.
#include <memory>
#include <vector>

#include "battle/boss/BossBaseSkill.h"
#include "battle/boss/ChildTrigger.h"
#include "engine/core/Handle.h"

class BossSlowBlock : public ChildTrigger {
 public:
  void Init(float otherInfo);
  void OnTrigger() {}

 protected:
  void Init() override;
};

class BossSlowSKill : public BossBaseSkill {
 public:
  std::vector<engine::Handle<BossSlowBlock>> _blocks;

  void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) override;

 protected:
  void awake() override;
};
