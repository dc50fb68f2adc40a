/*
 * Flight ends in DelayBomb, which sticks the bomb to the map and lights a timer, and Explode sends
 * the single erase when that timer fires. _timerEvent names the fuse now burning; Stop and Explode
 * clear it, and Explode compares it with the handle it was given.
 */
#include "battle/skills/TimingSkillModel.h"

#include "battle/map/MapCtrl.h"
#include "core/Timer.h"
#include "engine/scene/Transform.h"

void TimingSkillModel::awake() {
  BaseSkillModel::awake();
  if (engine::Transform* trail = transform().find("trail"))
    _trailSp =
        engine::Handle<engine::SpriteRenderer>(trail->sceneObject().getComponent<engine::SpriteRenderer>());
  if (engine::Transform* front = transform().find("front"))
    _front = engine::Handle<engine::SceneObject>(&front->sceneObject());
}

void TimingSkillModel::Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  BaseSkillModel::Init(pos, angle, std::move(config));
  // DelayBomb hides both parts, so a bomb from the pool needs them shown again.
  if (engine::SpriteRenderer* trail = _trailSp.get()) trail->setEnabled(true);
  if (engine::SceneObject* front = _front.get()) front->setActive(true);
}

// The fuse bomb ignores slow zones: the slow factor is not applied to its flight.
void TimingSkillModel::Move(float deltaTime) {
  MapCtrl* map = MapCtrl::Instance();
  for (int i = 0; i < kSubSteps && _isMove; ++i) {
    Advance(deltaTime, 1.f);
    const engine::Vector3 pos = transform().position();
    RaiseBossTrigger(pos);
    // The boss trigger may have stopped the bomb, in which case no fuse is lit. Without a map the
    // bomb never sticks.
    if (_isMove && map && map->CellOnTrigger(pos)) DelayBomb();
  }
}

void TimingSkillModel::DelayBomb() {
  _isMove = false;
  if (engine::SpriteRenderer* trail = _trailSp.get()) trail->setEnabled(false);
  if (engine::SceneObject* front = _front.get()) front->setActive(false);
  StickToMap();
  // The callback needs the handle that Register has yet to return. It therefore captures a shared
  // box, which is filled once the handle exists; capturing _timerEvent's value here would give it
  // the old one.
  auto holder = std::make_shared<Foundation::TimerEvent>();
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kFuse, [this, holder](std::vector<std::any>&) { Explode(*holder); })
                    .AddTo(&sceneObject());
  *holder = _timerEvent;
}

void TimingSkillModel::Explode(const Foundation::TimerEvent& fired) {
  // A bomb reused since this fuse was lit holds another handle and stays.
  if (!(_timerEvent == fired)) return;
  RaiseErase(transform().position(),
             static_cast<float>(SkillPower(_skillConfig ? _skillConfig->radius : 0.f)));
  // The fuse is cancelled and cleared before the bomb goes back, so its next run starts with no
  // handle left over.
  Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  Burst();
  ReturnPool();
}

void TimingSkillModel::EraseMask() {
  RaiseMapAttack(transform().position());
}

void TimingSkillModel::Stop(BaseEventArgs& args) {
  _isMove = false;
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  BaseSkillModel::Stop(args);
}
