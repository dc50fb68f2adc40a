#include "battle/RegisterComponents.h"

#include "battle/BgAdapter.h"
#include "battle/BlockModel.h"
#include "battle/BoomFxModel.h"
#include "battle/BossAttackSkill.h"
#include "battle/BossBombSkill.h"
#include "battle/BossDefensesKill.h"
#include "battle/BossLineSkill.h"
#include "battle/BossNohurtSkill.h"
#include "battle/BossRecoverFxModel.h"
#include "battle/BossRecoverSkill.h"
#include "battle/BossShieldSkill.h"
#include "battle/BossSlowSKill.h"
#include "battle/CameraAdapter.h"
#include "battle/CellModel.h"
#include "battle/ChildTrigger.h"
#include "battle/FxModel.h"
#include "battle/FxStartBoomModel.h"
#include "battle/GameBgCtrl.h"
#include "battle/MapModel.h"
#include "battle/UIFxDeckModel.h"
#include "battle/UIFxTouchAimModel.h"
#include "battle/ViewAdapter.h"
#include "engine/template/ComponentRegistry.h"

namespace battle {

namespace {

void RegisterBossSkills(engine::ComponentRegistry& registry) {
  registry.add<BossBaseSkill, engine::Behaviour>("BossBaseSkill");
  registry.add<BossSkillDeployer, engine::Behaviour>("BossSkillDeployer");
  registry.add<ChildTrigger, engine::Behaviour>("ChildTrigger");
  registry.add<BossShieldSkill, BossBaseSkill>("BossShieldSkill");
  registry.add<BossShieldChild, ChildTrigger>("BossShieldChild");
  registry.add<BossNohurtSkill, BossBaseSkill>("BossNohurtSkill");
  registry.add<BossNohurtChild, ChildTrigger>("BossNohurtChild");
  registry.add<BossLineSkill, BossBaseSkill>("BossLineSkill");
  registry.add<BossLineStone, ChildTrigger>("BossLineStone");
  registry.add<BossLineModel, ChildTrigger>("BossLineModel");
  registry.add<BossSlowSKill, BossBaseSkill>("BossSlowSKill");
  registry.add<BossSlowBlock, ChildTrigger>("BossSlowBlock");
  registry.add<BossAttackSkill, BossBaseSkill>("BossAttackSkill");
  registry.add<BossAttackBlock, engine::Behaviour>("BossAttackBlock");
  registry.add<BossDefensesKill, BossBaseSkill>("BossDefensesKill");
  registry.add<BossDefensesBlock, ChildTrigger>("BossDefensesBlock");
  registry.add<BossBombSkill, BossBaseSkill>("BossBombSkill");
  registry.add<BossBombTabSkill, ChildTrigger>("BossBombTabSkill");
  registry.add<BossRecoverSkill, BossBaseSkill>("BossRecoverSkill");
}

}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry) {
  if (registry.find("MapModel")) return;  // once per registry
  registry.add<MapModel, engine::Behaviour>("MapModel");
  registry.add<CellModel, engine::Behaviour>("CellModel");
  registry.add<FxModel, engine::Behaviour>("FxModel");
  registry.add<BoomFxModel, FxModel>("BoomFxModel");
  registry.add<BossRecoverFxModel, FxModel>("BossRecoverFxModel");
  registry.add<FxStartBoomModel, FxModel>("FxStartBoomModel");
  registry.add<GameBgCtrl, engine::Behaviour>("GameBgCtrl");
  registry.add<BgAdapter, engine::Behaviour>("BgAdapter");
  registry.add<Orvane::CameraAdapter, engine::Behaviour>("Orvane.CameraAdapter");
  registry.add<ViewAdapter, engine::Behaviour>("ViewAdapter");
  registry.add<BlockModel, engine::Behaviour>("BlockModel");
  registry.add<UIFxDeckModel, PelkFramework::UIFxModel>("UIFxDeckModel");
  registry.add<UIFxTouchAimModel, PelkFramework::UIFxModel>("UIFxTouchAimModel");
  RegisterBossSkills(registry);
}

}  // namespace battle
