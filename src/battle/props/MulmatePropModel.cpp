/*
 * Moves the bomb along its own up direction in sub-steps and offers an erase at each position. The
 * answer comes back through the callback to EraseMask, which raises the map attack, plays the
 * explosion and returns the object to the pool. Init must run on every launch, since a pooled
 * object keeps its fields and its two event listeners between flights.
 */
#include "battle/props/MulmatePropModel.h"

#include "battle/BattleEvents.h"
#include "battle/fx/FxCtrl.h"
#include "battle/map/CellEvents.h"
#include "battle/map/MapCtrl.h"
#include "core/EventDispatcher.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/tables/FxPrefabPath.h"
#include "data/tables/GameAudio.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"

using engine::Vector3;

namespace {

using ReturnFn = void (MulmatePropModel::*)(BaseEventArgs&);

// Serves adding and removing alike, so both name the same method and object; the cast picks the
// overload that takes event args.
Listener PoolReturn(MulmatePropModel* self) {
  return Listener::of<static_cast<ReturnFn>(&MulmatePropModel::ReturnPool)>(self);
}

}  // namespace

void MulmatePropModel::awake() {
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_Next, PoolReturn(this));
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Game_ChangeModel, PoolReturn(this));
}

void MulmatePropModel::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance()) {
    events->RemoveListener(EnumEventType::Event_Game_Next, PoolReturn(this));
    events->RemoveListener(EnumEventType::Event_Game_ChangeModel, PoolReturn(this));
  }
}

void MulmatePropModel::Init(Vector3 pos, float angle, float radius) {
  transform().setPositionAndRotation(pos, engine::Quaternion::euler(Vector3(0.f, 0.f, angle)));
  const float factor = MapCtrl::Instance() ? MapCtrl::Instance()->MapFactor() : 1.f;
  // Radius 60 on factor 1.5 is stored as 40.
  _radius = factor > 0.f ? radius / factor : 0.f;
  _isMove = true;
}

void MulmatePropModel::update() {
  // At 0.02 s a frame the bomb moves 0.06 units in five steps of 0.012; the loop ends as soon as
  // an answer clears _isMove.
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    transform().translate(transform().up() * (0.2f * kSpeed * engine::Time::deltaTime()),
                          engine::Space::World);
    EraseMaskArgs erase(EnumEventType::Event_Cell_EraseMask, transform().position(), _radius,
                        [this] { EraseMask(); });
    EventDispatcher::Instance()->TriggerEvent(erase);
  }
}

void MulmatePropModel::EraseMask() {
  const Vector3 at = transform().position();
  MapAttackArgs attack(EnumEventType::Event_Map_Attack, at);
  EventDispatcher::Instance()->TriggerEvent(attack);
  _isMove = false;
  if (FxCtrl* fx = FxCtrl::Instance()) fx->PlayFx(FxPrefabPath::fx_boom, at, _fxScale, false);
  if (auto* audio = PelkFramework::AudioCtrl::Instance())
    audio->PlaySingleSound(std::string(GameAudio::mulmateProp), false, 1.f);
  ReturnPool();
}

void MulmatePropModel::ReturnPool() {
  // The listeners stay on while the object waits in the pool, so an event can reach a bomb already
  // returned; the test keeps it from being despawned twice.
  if (sceneObject().activeSelf()) engine::TemplatePool::shared().despawn(&sceneObject());
}

void MulmatePropModel::ReturnPool(BaseEventArgs&) {
  ReturnPool();
}
