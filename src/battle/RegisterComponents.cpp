#include "battle/RegisterComponents.h"

#include "battle/AutoBallDeckModel.h"
#include "battle/AutoModel.h"
#include "battle/BallDeckModel.h"
#include "battle/BallModel.h"
#include "battle/BaseProp.h"
#include "battle/BaseSkillModel.h"
#include "battle/BasicsModel.h"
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
#include "battle/ChipModel.h"
#include "battle/ClusterSkillChildModel.h"
#include "battle/ClusterSkillModel.h"
#include "battle/DeckModel.h"
#include "battle/EnergyBallDeckModel.h"
#include "battle/EnergyModel.h"
#include "battle/FlameBallDeckModel.h"
#include "battle/FxModel.h"
#include "battle/FxStartBoomModel.h"
#include "battle/GameBgCtrl.h"
#include "battle/GeneralBallDeckModel.h"
#include "battle/HoleSkillModel.h"
#include "battle/IceBallDeckModel.h"
#include "battle/IceModel.h"
#include "battle/LaserBallDeckModel.h"
#include "battle/LaserModel.h"
#include "battle/LaserStarSkillModel.h"
#include "battle/LavaSkillModel.h"
#include "battle/LightBallDeckModel.h"
#include "battle/LightModel.h"
#include "battle/LittleStarSkillModel.h"
#include "battle/MagneticBallModel.h"
#include "battle/MagneticCtrl.h"
#include "battle/MagneticModel.h"
#include "battle/MapModel.h"
#include "battle/MulmatePropModel.h"
#include "battle/OneHitSkillModel.h"
#include "battle/PropCtrl.h"
#include "battle/RandomSkillModel.h"
#include "battle/RocketBallDeckModel.h"
#include "battle/ShotBallDeckModel.h"
#include "battle/SplitSkillChildModel.h"
#include "battle/SplitSkillModel.h"
#include "battle/ThroughSkillModel.h"
#include "battle/TimingSkillModel.h"
#include "battle/TurnBallDeckModel.h"
#include "battle/UIFxDeckModel.h"
#include "battle/UIFxTouchAimModel.h"
#include "battle/UfoSkillModel.h"
#include "battle/ViewAdapter.h"
#include "battle/VolcanoSkillModel.h"
#include "battle/VolleySkillModel.h"
#include "engine/template/ComponentRegistry.h"

namespace battle {

namespace {

void RegisterSkillModels(engine::ComponentRegistry& registry) {
  registry.add<BaseSkillModel, engine::Behaviour>("BaseSkillModel");
  registry.add<ThroughSkillModel, BaseSkillModel>("ThroughSkillModel");
  registry.add<VolleySkillModel, BaseSkillModel>("VolleySkillModel");
  registry.add<LittleStarSkillModel, BaseSkillModel>("LittleStarSkillModel");
  registry.add<TimingSkillModel, BaseSkillModel>("TimingSkillModel");
  registry.add<RandomSkillModel, BaseSkillModel>("RandomSkillModel");
  registry.add<LavaSkillModel, BaseSkillModel>("LavaSkillModel");
  registry.add<LaserStarSkillModel, BaseSkillModel>("LaserStarSkillModel");
  registry.add<OneHitSkillModel, BaseSkillModel>("OneHitSkillModel");
  registry.add<SplitSkillModel, BaseSkillModel>("SplitSkillModel");
  registry.add<ClusterSkillModel, BaseSkillModel>("ClusterSkillModel");
  registry.add<VolcanoSkillModel, BaseSkillModel>("VolcanoSkillModel");
  registry.add<UfoSkillModel, BaseSkillModel>("UfoSkillModel");
  registry.add<HoleSkillModel, BaseSkillModel>("HoleSkillModel");
  registry.add<SplitSkillChildModel, engine::Behaviour>("SplitSkillChildModel");
  registry.add<ClusterSkillChildModel, engine::Behaviour>("ClusterSkillChildModel");
  registry.add<ChipModel, engine::Behaviour>("ChipModel");
}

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
  registry.add<DeckModel, engine::Behaviour>("DeckModel");
  registry.add<BallDeckModel, engine::Behaviour>("BallDeckModel");
  registry.add<GeneralBallDeckModel, BallDeckModel>("GeneralBallDeckModel");
  registry.add<ShotBallDeckModel, BallDeckModel>("ShotBallDeckModel");
  registry.add<LaserBallDeckModel, BallDeckModel>("LaserBallDeckModel");
  registry.add<IceBallDeckModel, BallDeckModel>("IceBallDeckModel");
  registry.add<EnergyBallDeckModel, BallDeckModel>("EnergyBallDeckModel");
  registry.add<FlameBallDeckModel, BallDeckModel>("FlameBallDeckModel");
  registry.add<RocketBallDeckModel, BallDeckModel>("RocketBallDeckModel");
  registry.add<LightBallDeckModel, BallDeckModel>("LightBallDeckModel");
  registry.add<TurnBallDeckModel, BallDeckModel>("TurnBallDeckModel");
  registry.add<BasicsModel, engine::Behaviour>("BasicsModel");
  registry.add<BallModel, BasicsModel>("BallModel");
  registry.add<EnergyModel, BasicsModel>("EnergyModel");
  registry.add<IceModel, BasicsModel>("IceModel");
  registry.add<LaserModel, engine::Behaviour>("LaserModel");
  registry.add<LightModel, engine::Behaviour>("LightModel");
  registry.add<UIFxTouchAimModel, PelkFramework::UIFxModel>("UIFxTouchAimModel");
  registry.add<AutoBallDeckModel, engine::Behaviour>("AutoBallDeckModel");
  registry.add<AutoModel, engine::Behaviour>("AutoModel");
  registry.add<MagneticCtrl, engine::Behaviour>("MagneticCtrl");
  registry.add<MagneticModel, engine::Behaviour>("MagneticModel");
  registry.add<MagneticBallModel, engine::Behaviour>("MagneticBallModel");
  registry.add<PropCtrl, engine::Behaviour>("PropCtrl");
  registry.add<MulmatePropModel, engine::Behaviour>("MulmatePropModel");
  registry.add<BaseProp, engine::Behaviour>("BaseProp");
  RegisterSkillModels(registry);
  RegisterBossSkills(registry);
}

}  // namespace battle
