/*
 * Fills a component registry with the battle's types, each entry tying a C++ class and the base it
 * is registered under to a string key. RegisterComponents is the way in: it adds the map, effect,
 * cannon, shot and prop types itself, then calls one helper for the player's skills and one for
 * the boss parts. A base that is registered here comes before the types that name it, an order new
 * entries should keep. The registry passed in is the only state, and one check at the top keeps a
 * second call from adding anything twice.
 */
#include "battle/RegisterComponents.h"

#include "battle/boss/BossAttackSkill.h"
#include "battle/boss/BossBombSkill.h"
#include "battle/boss/BossDefensesKill.h"
#include "battle/boss/BossLineSkill.h"
#include "battle/boss/BossNohurtSkill.h"
#include "battle/boss/BossRecoverSkill.h"
#include "battle/boss/BossShieldSkill.h"
#include "battle/boss/BossSlowSKill.h"
#include "battle/boss/ChildTrigger.h"
#include "battle/cannons/AutoBallDeckModel.h"
#include "battle/cannons/BallDeckModel.h"
#include "battle/cannons/DeckModel.h"
#include "battle/cannons/EnergyBallDeckModel.h"
#include "battle/cannons/FlameBallDeckModel.h"
#include "battle/cannons/GeneralBallDeckModel.h"
#include "battle/cannons/IceBallDeckModel.h"
#include "battle/cannons/LaserBallDeckModel.h"
#include "battle/cannons/LightBallDeckModel.h"
#include "battle/cannons/MagneticCtrl.h"
#include "battle/cannons/MagneticModel.h"
#include "battle/cannons/RocketBallDeckModel.h"
#include "battle/cannons/ShotBallDeckModel.h"
#include "battle/cannons/TurnBallDeckModel.h"
#include "battle/fx/BoomFxModel.h"
#include "battle/fx/BossRecoverFxModel.h"
#include "battle/fx/FxModel.h"
#include "battle/fx/FxStartBoomModel.h"
#include "battle/fx/UIFXUpgradeBatterySpine.h"
#include "battle/fx/UIFxDeckModel.h"
#include "battle/fx/UIFxTouchAimModel.h"
#include "battle/map/BgAdapter.h"
#include "battle/map/BlockModel.h"
#include "battle/map/CameraAdapter.h"
#include "battle/map/CellModel.h"
#include "battle/map/GameBgCtrl.h"
#include "battle/map/MapModel.h"
#include "battle/map/ViewAdapter.h"
#include "battle/props/BaseProp.h"
#include "battle/props/MulmatePropModel.h"
#include "battle/props/PropCtrl.h"
#include "battle/shots/AutoModel.h"
#include "battle/shots/BallModel.h"
#include "battle/shots/BasicsModel.h"
#include "battle/shots/EnergyModel.h"
#include "battle/shots/IceModel.h"
#include "battle/shots/LaserModel.h"
#include "battle/shots/LightModel.h"
#include "battle/shots/MagneticBallModel.h"
#include "battle/skills/BaseSkillModel.h"
#include "battle/skills/ChipModel.h"
#include "battle/skills/ClusterSkillChildModel.h"
#include "battle/skills/ClusterSkillModel.h"
#include "battle/skills/HoleSkillModel.h"
#include "battle/skills/LaserStarSkillModel.h"
#include "battle/skills/LavaSkillModel.h"
#include "battle/skills/LittleStarSkillModel.h"
#include "battle/skills/OneHitSkillModel.h"
#include "battle/skills/RandomSkillModel.h"
#include "battle/skills/SplitSkillChildModel.h"
#include "battle/skills/SplitSkillModel.h"
#include "battle/skills/ThroughSkillModel.h"
#include "battle/skills/TimingSkillModel.h"
#include "battle/skills/UfoSkillModel.h"
#include "battle/skills/VolcanoSkillModel.h"
#include "battle/skills/VolleySkillModel.h"
#include "engine/template/ComponentRegistry.h"

namespace battle {

namespace {

// BaseSkillModel goes in first because the skills after it name it as their base. It relies on the
// caller's once-per-registry check and has none of its own.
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
  // The two child models and the chip sit directly under engine::Behaviour, so they are not
  // registered as skills, although two of them share a name with a skill above.
  registry.add<SplitSkillChildModel, engine::Behaviour>("SplitSkillChildModel");
  registry.add<ClusterSkillChildModel, engine::Behaviour>("ClusterSkillChildModel");
  registry.add<ChipModel, engine::Behaviour>("ChipModel");
}

// Two families are interleaved here: skills under BossBaseSkill, and the pieces they work with,
// mostly under ChildTrigger. Both bases are added before the first type that names them.
void RegisterBossSkills(engine::ComponentRegistry& registry) {
  registry.add<BossBaseSkill, engine::Behaviour>("BossBaseSkill");
  // Registered beside BossBaseSkill, not under it, so it does not count as one of the boss skills.
  registry.add<BossSkillDeployer, engine::Behaviour>("BossSkillDeployer");
  registry.add<ChildTrigger, engine::Behaviour>("ChildTrigger");
  registry.add<BossShieldSkill, BossBaseSkill>("BossShieldSkill");
  registry.add<BossShieldChild, ChildTrigger>("BossShieldChild");
  registry.add<BossNohurtSkill, BossBaseSkill>("BossNohurtSkill");
  registry.add<BossNohurtChild, ChildTrigger>("BossNohurtChild");
  registry.add<BossLineSkill, BossBaseSkill>("BossLineSkill");
  registry.add<BossLineStone, ChildTrigger>("BossLineStone");
  registry.add<BossLineModel, ChildTrigger>("BossLineModel");
  // The capital K is part of both the class name and the key; correcting only the string would
  // make a find by the present name miss.
  registry.add<BossSlowSKill, BossBaseSkill>("BossSlowSKill");
  registry.add<BossSlowBlock, ChildTrigger>("BossSlowBlock");
  registry.add<BossAttackSkill, BossBaseSkill>("BossAttackSkill");
  // The exception among the pieces: its base is engine::Behaviour, where the other blocks, stones
  // and children use ChildTrigger.
  registry.add<BossAttackBlock, engine::Behaviour>("BossAttackBlock");
  registry.add<BossDefensesKill, BossBaseSkill>("BossDefensesKill");
  registry.add<BossDefensesBlock, ChildTrigger>("BossDefensesBlock");
  registry.add<BossBombSkill, BossBaseSkill>("BossBombSkill");
  // Despite the ending of its name this is a piece under ChildTrigger; the skill itself is
  // BossBombSkill.
  registry.add<BossBombTabSkill, ChildTrigger>("BossBombTabSkill");
  // Has no piece of its own here, as its DeploySkill works straight on MapCtrl.
  registry.add<BossRecoverSkill, BossBaseSkill>("BossRecoverSkill");
}

}  // namespace

void RegisterComponents(engine::ComponentRegistry& registry) {
  // MapModel is the first name added below, so finding it means an earlier call got past this
  // point. Renaming that entry means changing this check too, and a MapModel registered elsewhere
  // beforehand would make the whole function return without adding the rest.
  if (registry.find("MapModel")) return;  // once per registry
  registry.add<MapModel, engine::Behaviour>("MapModel");
  registry.add<CellModel, engine::Behaviour>("CellModel");
  // Base of the three effects that follow, so it stays ahead of them.
  registry.add<FxModel, engine::Behaviour>("FxModel");
  registry.add<BoomFxModel, FxModel>("BoomFxModel");
  registry.add<BossRecoverFxModel, FxModel>("BossRecoverFxModel");
  registry.add<FxStartBoomModel, FxModel>("FxStartBoomModel");
  registry.add<GameBgCtrl, engine::Behaviour>("GameBgCtrl");
  registry.add<BgAdapter, engine::Behaviour>("BgAdapter");
  // The one key with a namespace prefix, written with a dot where C++ has two colons.
  registry.add<Orvane::CameraAdapter, engine::Behaviour>("Orvane.CameraAdapter");
  registry.add<ViewAdapter, engine::Behaviour>("ViewAdapter");
  registry.add<BlockModel, engine::Behaviour>("BlockModel");
  // Its base, like that of UIFxTouchAimModel below, belongs to PelkFramework and is not registered
  // by this function.
  registry.add<UIFxDeckModel, PelkFramework::UIFxModel>("UIFxDeckModel");
  registry.add<DeckModel, engine::Behaviour>("DeckModel");
  // Base of the cannon types down to TurnBallDeckModel. DeckModel above is a separate entry under
  // engine::Behaviour, not their parent.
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
  // Base of the ball, energy and ice shots only; the laser and light shots go directly under
  // engine::Behaviour.
  registry.add<BasicsModel, engine::Behaviour>("BasicsModel");
  registry.add<BallModel, BasicsModel>("BallModel");
  registry.add<EnergyModel, BasicsModel>("EnergyModel");
  registry.add<IceModel, BasicsModel>("IceModel");
  registry.add<LaserModel, engine::Behaviour>("LaserModel");
  registry.add<LightModel, engine::Behaviour>("LightModel");
  registry.add<UIFxTouchAimModel, PelkFramework::UIFxModel>("UIFxTouchAimModel");
  registry.add<UIFXUpgradeBatterySpine, engine::Behaviour>("UIFXUpgradeBatterySpine");
  // Shares the cannons' name ending but not their base: it is registered under engine::Behaviour,
  // not BallDeckModel.
  registry.add<AutoBallDeckModel, engine::Behaviour>("AutoBallDeckModel");
  registry.add<AutoModel, engine::Behaviour>("AutoModel");
  registry.add<MagneticCtrl, engine::Behaviour>("MagneticCtrl");
  registry.add<MagneticModel, engine::Behaviour>("MagneticModel");
  registry.add<MagneticBallModel, engine::Behaviour>("MagneticBallModel");
  registry.add<PropCtrl, engine::Behaviour>("PropCtrl");
  registry.add<MulmatePropModel, engine::Behaviour>("MulmatePropModel");
  // No entry here names it as a base; MulmatePropModel too is registered under engine::Behaviour.
  registry.add<BaseProp, engine::Behaviour>("BaseProp");
  // Both helpers run behind the MapModel check, which is what keeps their entries from being added
  // twice.
  RegisterSkillModels(registry);
  RegisterBossSkills(registry);
}

}  // namespace battle
