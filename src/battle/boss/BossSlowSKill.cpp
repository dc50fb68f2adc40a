/*
 * Collects the slow blocks below the skill once, then hands each live one the row's factor at
 * every deployment.
 */
#include "battle/boss/BossSlowSKill.h"

#include "battle/boss/BossTriggerArgs.h"
#include "engine/scene/SceneObject.h"

void BossSlowBlock::Init() {
  ChildTrigger::Init();
  _onAction = [this] { OnTrigger(); };
}

void BossSlowBlock::Init(float otherInfo) {
  // ReadSlowAnswer expects this order: the slow mark first, then the factor as a float.
  _triggerData = {std::any(BossSkillPaper::slow), std::any(otherInfo)};
}

void BossSlowSKill::awake() {
  for (BossSlowBlock* block : getComponentsInChildren<BossSlowBlock>()) _blocks.emplace_back(block);
}

void BossSlowSKill::DeploySkill(const std::shared_ptr<BossSkillConfig>& config) {
  for (const auto& handle : _blocks)
    if (BossSlowBlock* block = handle.get()) block->Init(config->otherInfo);
}
