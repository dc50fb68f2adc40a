#pragma once
// The base of every boss skill: the component on a boss skill template's root. The controller hands
// the table row to each deployment.
#include <memory>

#include "data/tables/BossSkillConfig.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

class BossBaseSkill : public engine::Behaviour {
 public:
  std::shared_ptr<BossSkillConfig> _bossSkillConfig;  // kept for templates; the row comes with DeploySkill

  virtual void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) = 0;
  virtual void Show() {
    if (!sceneObject().activeSelf()) sceneObject().setActive(true);
  }
  virtual void Hide() {
    if (sceneObject().activeSelf()) sceneObject().setActive(false);
  }
};

// A placeholder component of some templates; no boss skill needs it.
class BossSkillDeployer : public engine::Behaviour {
 public:
  void Init() {}
};
