/*
 * The bomb passes through flight and dice. Move steps it until the map reports a cell under it,
 * RandomBomb then ends the flight and starts a repeating timer, and Roll counts the ticks and
 * explodes on the last one. _timerEvent is kept so that both the last roll and Stop can cancel the
 * timer.
 */
#include "battle/skills/RandomSkillModel.h"

#include <string>

#include "battle/map/MapCtrl.h"
#include "core/Timer.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/template/Binder.h"

void RandomSkillModel::Bind(engine::Binder<RandomSkillModel>& b) {
  b.field("_txtTmp", &RandomSkillModel::_txtTmp);
}

void RandomSkillModel::awake() {
  BaseSkillModel::awake();
  if (engine::Transform* front = transform().find("front"))
    _front = engine::Handle<engine::SceneObject>(&front->sceneObject());
}

void RandomSkillModel::SetTextActive(bool active) {
  if (engine::SceneText* text = _txtTmp.get()) text->sceneObject().setActive(active);
}

void RandomSkillModel::Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  BaseSkillModel::Init(pos, angle, std::move(config));
  // A pooled bomb comes back as its last run left it, with the number showing and the front
  // hidden, so both are put back here.
  SetTextActive(false);
  if (engine::SceneObject* front = _front.get()) front->setActive(true);
}

void RandomSkillModel::Move(float deltaTime) {
  MapCtrl* map = MapCtrl::Instance();
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    Advance(deltaTime, _slowSpeed);
    const engine::Vector3 pos = transform().position();
    RaiseBossTrigger(pos);
    // _isMove is read again because the boss trigger just raised may have ended the flight, and a
    // stopped bomb must not start its dice.
    if (_isMove && map && map->CellOnTrigger(pos)) RandomBomb();
  }
}

void RandomSkillModel::RandomBomb() {
  SetTextActive(true);
  _isMove = false;
  if (engine::SceneObject* front = _front.get()) front->setActive(false);
  StickToMap();
  _rolls = 0;
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kRollInterval, kRolls, [this](std::vector<std::any>&) { Roll(); })
                    .AddTo(&sceneObject());
}

void RandomSkillModel::Roll() {
  // The integer range leaves out its upper bound, so n is 1 to 4. Rolls one to five only change
  // the text; with a power of 3 and a sixth roll of 4, the erase goes out with 12.
  const int n = engine::Random::range(1, 5);
  if (engine::SceneText* text = _txtTmp.get()) text->text = std::to_string(n);
  if (++_rolls < kRolls) return;
  const int32_t power = SkillPower(_skillConfig ? _skillConfig->radius : 0.f);
  RaiseErase(transform().position(), static_cast<float>(power) * static_cast<float>(n));
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  Burst();
  ReturnPool();
}

void RandomSkillModel::EraseMask() {
  RaiseMapAttack(transform().position());
}

void RandomSkillModel::Stop(BaseEventArgs& args) {
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  BaseSkillModel::Stop(args);
}
