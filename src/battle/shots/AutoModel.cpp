/*
 * Flies one bomb in physics steps: each fixedUpdate aims at the map centre, moves in sub-steps and
 * raises a boss trigger and then an erase at each position. The answers arrive through callbacks:
 * an empty trigger answer stops the bomb, another may slow it, and an erase answer plays the
 * explosion. Both endings go through ReturnPool, which stops and hides the bomb at once but
 * despawns it after a delay. _isMove tells the loop and EraseMask whether the flight is still on;
 * _flight tells a delayed timer whether it still concerns this flight.
 */
#include "battle/shots/AutoModel.h"

#include "battle/boss/BossTriggerArgs.h"
#include "battle/detail/Lookups.h"
#include "battle/fx/FxCtrl.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/ShotPower.h"
#include "battle/shots/WorldStep.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/PowerInfoMgr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"

using engine::Vector3;

namespace {

using ReturnFn = void (AutoModel::*)(BaseEventArgs&);
using battle::detail::MapCentre;

Listener PoolReturn(AutoModel* self) {
  return Listener::of<static_cast<ReturnFn>(&AutoModel::ReturnPool)>(self);
}

float PowerValue(PowerType type) {
  // A missing power row counts as no bonus.
  auto power = PowerInfoMgr::Instance()->GetPower(type);
  return power ? power->num : 0.f;
}

}  // namespace

void AutoModel::awake() {
  _sp = engine::Handle<engine::SpriteRenderer>(getComponent<engine::SpriteRenderer>());
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Next, PoolReturn(this));
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_ChangeModel, PoolReturn(this));
}

void AutoModel::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    events->RemoveListener(EnumEventType::Event_Game_Next, PoolReturn(this));
    events->RemoveListener(EnumEventType::Event_Game_ChangeModel, PoolReturn(this));
  }
}

void AutoModel::Init(Vector3 pos, float angle, std::shared_ptr<BallAuto> ballAuto, bool isTouch) {
  if (engine::SpriteRenderer* sp = _sp.get()) sp->setEnabled(true);
  transform().setPositionAndRotation(pos, engine::Quaternion::euler(Vector3(0.f, 0.f, angle)));
  const float ratio = MapCtrl::Instance() ? MapCtrl::Instance()->BallRatio() : 1.f;
  transform().setLocalScale(Vector3::one() * ratio);
  _ballAuto = std::move(ballAuto);
  ++_flight;
  _isMove = true;
  _t = 0.f;
  _isTouch = isTouch;
  // A null row falls back to a default BallAuto, so the arithmetic below needs no further null
  // tests.
  const BallAuto row = _ballAuto ? *_ballAuto : BallAuto{};
  _gravity = row.gravity + PowerValue(PowerType::gravity);
  const float h = row.horizontalspeed - PowerValue(PowerType::accuracy);
  // With a row speed of 5 and accuracy 1, h is 4: a touch bomb draws from 0 to 2, any other takes
  // the full 4. The next line picks the side at random.
  _horizontalspeed = isTouch ? engine::Random::range(0.f, h * 0.5f) : h;
  if (engine::Random::range(0, 2) == 0) _horizontalspeed = -_horizontalspeed;
  Aim();
  _power = ShotPower(engine::truncToInt32(row.radius));
  _slowSpeed = 1.f;
}

// Toward the centre; on it (within 1e-5) no direction at all.
void AutoModel::Aim() {
  const Vector3 to = MapCentre() - transform().position();
  _verticalDir = to.magnitude() <= 1e-5f ? Vector3::zero() : to.normalized();
  // A quarter turn of the fall direction: straight down (0, -1) gives (-1, 0).
  _horizontalDir = Vector3(_verticalDir.y, -_verticalDir.x, 0.f);
}

void AutoModel::fixedUpdate() {
  if (!_isMove) return;
  const float h = engine::Time::deltaTime();
  _t += h;
  Aim();
  const Vector3 side = _horizontalDir.normalized();
  // The bomb faces its last move. No one asked at a sub-step reads its rotation, so it is turned once,
  // after the sub-steps, the way the last of them would have turned it.
  Vector3 lastMove;
  bool turned = false;
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    MoveInWorld(transform(), side * (_horizontalspeed * h * 0.2f * _slowSpeed));
    // The fall speed is _gravity times the flight time: with gravity 2 after 0.5 s it is 1 unit
    // per second, so a 0.02 s step falls 0.02 units in five moves of 0.004.
    const Vector3 at = MoveInWorld(transform(), _verticalDir * (_gravity * _t * h * 0.2f * _slowSpeed));
    const Vector3 moved = at - _lastPos;
    if (moved.magnitude() > 0.f) {
      lastMove = moved;
      turned = true;
    }
    _lastPos = at;
    BossTriggerArgs trigger(EnumEventType::Event_BossSkill_Trigger, at,
                            [this](const std::vector<std::any>& objs) { OnTriggerCallBack(objs); });
    EventDispatcher::Instance()->TriggerEvent(trigger);
    EraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, at, static_cast<float>(_power),
                        [this] { EraseMask(); });
    EventDispatcher::Instance()->TriggerEvent(erase);
  }
  if (turned) transform().setUp(lastMove.normalized());
}

void AutoModel::OnTriggerCallBack(const std::vector<std::any>& objs) {
  if (objs.empty()) {
    ReturnPool();
    return;
  }
  float factor = 1.f;
  // The factor holds for later sub-steps until another answer or Init replaces it.
  if (ReadSlowAnswer(objs, factor)) _slowSpeed = factor;
}

// No map attack: the bomb's hits do not count as the player's.
void AutoModel::EraseMask() {
  // A block in the trigger stops the bomb, yet the erase of the same sub-step is still raised;
  // without this test a blocked bomb could explode.
  if (!_isMove) return;
  const std::string_view key =
      BoomPrefabName.empty() ? FxPrefabPath::fx_boom : std::string_view(BoomPrefabName);
  if (FxCtrl* fx = FxCtrl::Instance())
    fx->PlayFx(key, transform().position(), _ballAuto ? _ballAuto->fxScale : 1.f, false);
  ReturnPool();
}

void AutoModel::ReturnPool() {
  const bool wasMoving = _isMove;
  _isMove = false;
  if (engine::SpriteRenderer* sp = _sp.get()) sp->setEnabled(false);
  // A bomb already back in the pool needs no timer.
  if (!wasMoving && !sceneObject().activeSelf()) return;
  engine::Handle<AutoModel> self(this);
  const int flight = _flight;
  Foundation::Timer::Instance()
      ->Register(kReturnDelay,
                 [self, flight](std::vector<std::any>&) {
                   AutoModel* bomb = self.get();
                   // Two calls can leave two timers. A bomb stopped at 0 s and told again at 0.1 s
                   // is despawned at 0.3 s; if it is launched anew at 0.35 s, the timer due at 0.4
                   // s finds another _flight and does nothing.
                   if (bomb && bomb->_flight == flight && bomb->sceneObject().activeSelf())
                     engine::TemplatePool::shared().despawn(&bomb->sceneObject());
                 })
      .AddTo(&sceneObject());
}

void AutoModel::ReturnPool(BaseEventArgs&) {
  ReturnPool();
}
