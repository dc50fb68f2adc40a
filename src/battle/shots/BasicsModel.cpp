/*
 * Flies a straight shot along its up direction in sub-steps that each raise a boss trigger and
 * then an erase at the new position. The answers come back through callbacks: an empty trigger
 * answer returns the shot to the pool, another may set its slow factor, and an erase answer runs
 * EraseMask, which raises a map attack before the return. A shot that has left the map is returned
 * as well. Init must run for each launch, because it sets the row, the pose and the flight state
 * anew.
 */
#include "battle/shots/BasicsModel.h"

#include "battle/BattleEvents.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/detail/Lookups.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/ShotPower.h"
#include "core/EventDispatcher.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"

using battle::detail::Events;
using engine::Vector3;

void BasicsModel::awake() {
  Events().AddListener(
      EnumEventType::Event_Game_Next,
      Listener::of<static_cast<void (BasicsModel::*)(BaseEventArgs&)>(&BasicsModel::ReturnPool)>(this));
  Events().AddListener(
      EnumEventType::Event_Game_ChangeModel,
      Listener::of<static_cast<void (BasicsModel::*)(BaseEventArgs&)>(&BasicsModel::ReturnPool)>(this));
}

void BasicsModel::onDestroy() {
  Events().RemoveListener(
      EnumEventType::Event_Game_Next,
      Listener::of<static_cast<void (BasicsModel::*)(BaseEventArgs&)>(&BasicsModel::ReturnPool)>(this));
  Events().RemoveListener(
      EnumEventType::Event_Game_ChangeModel,
      Listener::of<static_cast<void (BasicsModel::*)(BaseEventArgs&)>(&BasicsModel::ReturnPool)>(this));
}

void BasicsModel::Init(Vector3 pos, float angle, std::shared_ptr<Ball> ball) {
  _ball = std::move(ball);
  transform().setPositionAndRotation(pos, engine::Quaternion::euler(Vector3(0.f, 0.f, angle)));
  const float ratio = MapCtrl::Instance() ? MapCtrl::Instance()->BallRatio() : 1.f;
  transform().setLocalScale(Vector3::one() * ratio);
  _isMove = true;
  _slowSpeed = 1.f;
}

void BasicsModel::update() {
  if (_ball) Fly();
}

bool BasicsModel::LeavesTheMap(Vector3 position, Vector3 heading) {
  MapCtrl* map = MapCtrl::Instance();
  if (!map) return false;
  const float radius = map->BoundingRadius();
  // A negative radius means there is no bound to test, so the shot flies on.
  if (radius < 0.f) return false;
  const float dx = position.x - map->CenterPos.x;
  const float dy = position.y - map->CenterPos.y;
  const float reach = radius + 1.f;
  // With radius 5 the reach is 6: a shot at distance 7 has left only if it also heads outward
  // (positive dot product), so one that starts outside can still fly in.
  return dx * dx + dy * dy > reach * reach && dx * heading.x + dy * heading.y > 0.f;
}

void BasicsModel::Fly() {
  if (_isMove && LeavesTheMap(transform().position(), transform().up())) {
    _isMove = false;
    ReturnPool();
    return;
  }
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    // Speed 10 at 0.02 s a frame is 0.2 units, made in five steps of 0.04; the loop ends once a
    // callback clears _isMove.
    const float step = 0.2f * _ball->speed * engine::Time::deltaTime() * _slowSpeed;
    transform().translate(transform().up() * step, engine::Space::World);
    RaiseTriggerAndErase();
  }
}

// A block answered in the trigger does not skip the erase of the same sub-step: the cell may still erase
// there and answer a shot that is already back in its pool.
int BasicsModel::SubStepPower() const {
  return ShotPower(_ball->radius);
}

void BasicsModel::RaiseTriggerAndErase() {
  const Vector3 at = transform().position();
  BossTriggerArgs trigger(EnumEventType::Event_BossSkill_Trigger, at,
                          [this](const std::vector<std::any>& objs) { OnTriggerCallBack(objs); });
  Events().TriggerEvent(trigger);
  const int p = SubStepPower();
  EraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, at, static_cast<float>(p),
                      [this] { EraseMask(); });
  Events().TriggerEvent(erase);
}

void BasicsModel::OnTriggerCallBack(const std::vector<std::any>& objs) {
  if (objs.empty()) {
    _isMove = false;
    ReturnPool();
    return;
  }
  float factor = 1.f;
  if (ReadSlowAnswer(objs, factor)) _slowSpeed = factor;
}

void BasicsModel::EraseMask() {
  MapAttackArgs attack(EnumEventType::Event_Map_Attack, transform().position());
  Events().TriggerEvent(attack);
  _isMove = false;
  ReturnPool();
}

void BasicsModel::ReturnPool() {
  // A block and an erase in one sub-step both end here; the test keeps the second from despawning
  // a shot that is already in the pool.
  if (sceneObject().activeSelf()) engine::TemplatePool::shared().despawn(&sceneObject());
}

void BasicsModel::ReturnPool(BaseEventArgs&) {
  ReturnPool();
}
