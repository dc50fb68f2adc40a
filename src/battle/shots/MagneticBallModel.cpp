/*
 * Flies a shot in a straight line toward the map's centre. Init fixes direction, speed and power
 * for the whole flight; each physics step then splits its distance into sub-steps, asking the boss
 * parts and then the cells at every new position. Their callbacks run inside the raise and clear
 * _isMove, which ends the loop. Absorption, a hit, leaving the map and the two game events all
 * lead to the same ReturnPool.
 */
#include "battle/shots/MagneticBallModel.h"
#include "battle/detail/Lookups.h"

#include "battle/BattleEvents.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/BasicsModel.h"
#include "battle/shots/ShotPower.h"
#include "battle/shots/WorldStep.h"
#include "core/EventDispatcher.h"
#include "data/tables/BallMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "engine/core/Cast.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"

using engine::Vector3;

namespace {

using ReturnFn = void (MagneticBallModel::*)(BaseEventArgs&);
using battle::detail::MapCentre;

// ReturnPool is overloaded, so the cast picks the version that takes an event. Adding and removing
// both go through here and therefore name the same listener.
Listener PoolReturn(MagneticBallModel* self) {
  return Listener::of<static_cast<ReturnFn>(&MagneticBallModel::ReturnPool)>(self);
}

}  // namespace

void MagneticBallModel::awake() {
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Next, PoolReturn(this));
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_ChangeModel, PoolReturn(this));
}

void MagneticBallModel::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    events->RemoveListener(EnumEventType::Event_Game_Next, PoolReturn(this));
    events->RemoveListener(EnumEventType::Event_Game_ChangeModel, PoolReturn(this));
  }
}

void MagneticBallModel::Init(Vector3 pos, float angle) {
  MapCtrl* map = MapCtrl::Instance();
  transform().setPositionAndRotation(pos, engine::Quaternion::euler(Vector3(0.f, 0.f, angle)));
  transform().setLocalScale(Vector3::one() * (map ? map->BallRatio() : 1.f));
  const Vector3 to = MapCentre() - pos;
  // A shot that starts on the centre has no direction to normalise. A zero vector keeps it in
  // place, where it still raises its requests. `angle` only turns the object and has no part in
  // the flight path.
  _verticalDir = to.magnitude() <= 1e-5f ? Vector3::zero() : to.normalized();
  const auto& row = BallMgr::Instance()->m_ballMagnetic;
  auto gravity = PowerInfoMgr::Instance()->GetPower(PowerType::gravity);
  _gravity = (row ? row->gravity : 0.f) + (gravity ? gravity->num : 0.f);
  // Without a record the radius counts as 0, but the player's bonus can still give the shot some
  // power.
  _power = ShotPower(row ? engine::truncToInt32(row->radius) : 0);
  _isMove = true;
  _t = 0.f;
  _slowSpeed = 1.f;
}

void MagneticBallModel::fixedUpdate() {
  if (!_isMove) return;
  // A missed shot flies on straight through the centre; once past the map's reach it can meet nothing more.
  if (BasicsModel::LeavesTheMap(transform().position(), _verticalDir)) {
    _isMove = false;
    ReturnPool();
    return;
  }
  const float h = engine::Time::deltaTime();
  _t += h;
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    // The 0.2 is one part in kSubSteps, so the two must change together. At speed 5, a 0.02 s step
    // and no slowing, each sub-step moves 0.02 units and the whole step 0.1. A slow answer counts
    // from the next sub-step.
    const Vector3 at = MoveInWorld(transform(), _verticalDir * (_gravity * h * 0.2f * _slowSpeed));
    BossTriggerArgs trigger(EnumEventType::Event_BossSkill_Trigger, at,
                            [this](const std::vector<std::any>& objs) { OnTriggerCallBack(objs); });
    EventDispatcher::Instance()->TriggerEvent(trigger);
    // Goes out even when the trigger above has just absorbed the shot, so EraseMask can follow a
    // return to the pool.
    EraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, at, static_cast<float>(_power),
                        [this] { EraseMask(); });
    EventDispatcher::Instance()->TriggerEvent(erase);
  }
}

void MagneticBallModel::OnTriggerCallBack(const std::vector<std::any>& objs) {
  if (objs.empty()) {
    _isMove = false;
    ReturnPool();
    return;
  }
  float factor = 1.f;
  // The factor replaces the last one instead of multiplying it, and holds until another answer or
  // the next Init.
  if (ReadSlowAnswer(objs, factor)) _slowSpeed = factor;
}

void MagneticBallModel::EraseMask() {
  MapAttackArgs attack(EnumEventType::Event_Map_Attack, transform().position());
  EventDispatcher::Instance()->TriggerEvent(attack);
  _isMove = false;
  ReturnPool();
}

void MagneticBallModel::ReturnPool() {
  // The active test makes a second call in the same sub-step harmless.
  if (sceneObject().activeSelf()) engine::TemplatePool::shared().despawn(&sceneObject());
}

void MagneticBallModel::ReturnPool(BaseEventArgs&) {
  ReturnPool();
}
