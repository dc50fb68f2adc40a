#pragma once
// Shield pieces: they absorb what touches them and glow; the shield itself only stands there.
#include <memory>

#include "battle/boss/BossBaseSkill.h"
#include "battle/boss/ChildTrigger.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

class BossShieldSkill : public BossBaseSkill {
 public:
  void DeploySkill(const std::shared_ptr<BossSkillConfig>&) override {}
  // Turns every direct child about the skill's position by 30 degrees per second of frame time.
  void Attract();
};

class BossShieldChild : public ChildTrigger {
 public:
  engine::Handle<engine::SpriteRenderer> _childSp;  // the glow, "guang"

  void OnTriggerCallBack();

 protected:
  void Init() override;
};
