#pragma once
// The target grows back: each deployment restores the newest recorded erase of every cell.
#include <memory>

#include "battle/boss/BossBaseSkill.h"

class BossRecoverSkill : public BossBaseSkill {
 public:
  void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) override;
};
