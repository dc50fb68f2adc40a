#pragma once
// Bombs on the map: a touch, a beam's probe or an erase reaching one makes it explode, erasing around
// itself; the explosion's own erase sets off the bombs it reaches, within the same frame.
#include <memory>
#include <vector>

#include "battle/boss/BossBaseSkill.h"
#include "battle/boss/ChildTrigger.h"
#include "engine/core/Handle.h"

class BossBombTabSkill : public ChildTrigger {
 public:
  float _radius = 0.f;  // erase power of the explosion; 0 before the first deployment

  void Init(int radius);
  // The explosion. A bomb destroyed this frame still answers until the flush; a repeat finds the
  // pixel under it already clear and erases nothing new.
  void OnTrigger();

 protected:
  void Init() override;
};

class BossBombSkill : public BossBaseSkill {
 public:
  std::vector<engine::Handle<BossBombTabSkill>> _bombTabs;

  void DeploySkill(const std::shared_ptr<BossSkillConfig>& config) override;

 protected:
  void awake() override;
};
