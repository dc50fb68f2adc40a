/*
 * Sets each bomb's erase power at deployment and turns a touch into an explosion. awake gathers
 * the bombs, DeploySkill gives them the radius, and the _onAction hook set in Init leads to
 * OnTrigger. The bomb's object is destroyed last, once the notice, the erase event and the effect
 * are done.
 */
#include "battle/boss/BossBombSkill.h"

#include "battle/boss/BossSkillNotices.h"
#include "battle/flow/GameCtrl.h"
#include "battle/fx/FxCtrl.h"
#include "battle/map/CellEvents.h"
#include "core/EventDispatcher.h"
#include "data/tables/ActivityParaConfig.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/core/Cast.h"
#include "engine/scene/SceneObject.h"

void BossBombTabSkill::Init() {
  ChildTrigger::Init();
  _bombCrash = true;
  _onAction = [this] { OnTrigger(); };
}

void BossBombTabSkill::Init(int radius) {
  _radius = static_cast<float>(radius);
  GameCtrl* game = GameCtrl::Instance();
  if (game && game->m_gameModel == GameModel::activity && game->m_activityParaConfig) {
    // Activity mode adds the power before zooming and then drops the fraction: radius 10, power 5
    // and zoomCoe 1.5 give 22, not 22.5.
    const float zoom = game->m_activityParaConfig->zoomCoe;
    _radius = static_cast<float>(
        engine::truncToInt32(static_cast<float>(radius + game->m_currentActivityPower) * zoom));
  }
}

void BossBombTabSkill::OnTrigger() {
  const engine::Vector3 at = transform().position();
  if (auto& told = BossSkillNotices::Instance()->bombExploded) told(this);
  EraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, at, _radius, EraseCallback());
  EventDispatcher::Instance()->TriggerEvent(erase);
  if (FxCtrl* fx = FxCtrl::Instance()) fx->PlayFx(FxPrefabPath::fx_boom, at, 1.f, false);
  engine::Object::destroy(&sceneObject());
}

void BossBombSkill::awake() {
  for (BossBombTabSkill* bomb : getComponentsInChildren<BossBombTabSkill>()) _bombTabs.emplace_back(bomb);
}

void BossBombSkill::DeploySkill(const std::shared_ptr<BossSkillConfig>& config) {
  const int radius = engine::truncToInt32(config->otherInfo);
  for (const auto& handle : _bombTabs)
    if (BossBombTabSkill* bomb = handle.get()) bomb->Init(radius);
}
