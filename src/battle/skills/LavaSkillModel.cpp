/*
 * Turns a flying shot into a standing fire that burns on a timer. The first erase of the flight
 * lands in EraseMask, which stops the movement, swaps the mesh for the fire and registers the
 * burns; the last burn returns the object to the pool. _power links the phases: it sets the fire's
 * scale and the burn radius, and grows at landing and again before each burn.
 */
#include "battle/skills/LavaSkillModel.h"

#include "battle/map/CellEvents.h"
#include "battle/skills/EraseSender.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "data/tables/FixScreen.h"
#include "engine/scene/Transform.h"

void LavaSkillModel::awake() {
  BaseSkillModel::awake();
  _mesh = engine::Handle<engine::MeshRenderer>(getComponent<engine::MeshRenderer>());
  if (engine::Transform* fire = transform().find("fire"))
    _fireObj = engine::Handle<engine::SceneObject>(&fire->sceneObject());
}

void LavaSkillModel::Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  BaseSkillModel::Init(pos, angle, std::move(config));
  _power = ActivityStep(static_cast<float>(_power));
  if (engine::MeshRenderer* mesh = _mesh.get()) mesh->setEnabled(true);
  // The last landing left the mesh hidden and the fire lit, so both are put back for the new
  // flight.
  if (engine::SceneObject* fire = _fireObj.get()) fire->setActive(false);
}

void LavaSkillModel::Grow() {
  // The tenth is cut to a whole number: 105 gains 10, while a power from 0 to 9 does not grow.
  _power += Trunc(static_cast<double>(_power) * 0.1);
}

void LavaSkillModel::EraseMask() {
  // The erase of a sub-step that was absorbed arrives after the object went back to the pool.
  if (_isEraseMask || !sceneObject().activeInHierarchy()) return;
  _isMove = false;
  // From here on further erases are refused, so one landing registers one timer.
  _isEraseMask = true;
  StickToMap();
  if (engine::MeshRenderer* mesh = _mesh.get()) mesh->setEnabled(false);
  if (engine::SceneObject* fire = _fireObj.get()) fire->setActive(true);
  Grow();
  _power = ActivityStep(static_cast<float>(_power));
  const float s = static_cast<float>(_power) * Orvane::FixScreen::unit;
  if (engine::SceneObject* fire = _fireObj.get()) fire->transform().setLocalScale(engine::Vector3(s, s, s));
  _burns = 0;
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kBurnInterval, kBurns, [this](std::vector<std::any>&) { Burn(); })
                    .AddTo(&sceneObject());
}

void LavaSkillModel::Burn() {
  // Growing comes before the erase: outside the activity mode a flight power of 100 lands as 110
  // and burns 121, 133, 146, 160 and 176.
  Grow();
  const float s = static_cast<float>(_power) * Orvane::FixScreen::unit;
  if (engine::SceneObject* fire = _fireObj.get()) fire->transform().setLocalScale(engine::Vector3(s, s, s));
  EraseMaskTexArgs args(EnumEventType::Event_Cell_EraseMask_Tex, transform().position(),
                        static_cast<float>(_power), CutOutCallback());
  {
    EraseSender::Scope sender(Kind());
    EventDispatcher::Instance()->TriggerEvent(args);
  }
  if (++_burns < kBurns) return;
  ReturnPool();
  // Init does not clear this flag, so this path and Stop both must, or the next flight could never
  // land.
  _isEraseMask = false;
}

void LavaSkillModel::StopTimer() {
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
}

// Any return ends the timer, whoever asks for it, so a pooled object does not go on burning.
void LavaSkillModel::ReturnPool() {
  BaseSkillModel::ReturnPool();
  StopTimer();
}

void LavaSkillModel::Stop(BaseEventArgs&) {
  _isEraseMask = false;
  StopTimer();
  ReturnPool();
}
