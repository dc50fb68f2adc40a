/*
 * Runs a shot in two stages. Init plays "start", whose completion sets the shot moving; update
 * then spins the skeleton and lets the base's sub-steps send _currentPower with each erase. The
 * first answered erase starts the drill timer, whose end raises the power, and the next answered
 * erase reports the hit and plays "hit" before the return to the pool. _play numbers the flights,
 * so a late animation callback can't touch a shot already in use again.
 */
#include "battle/shots/EnergyModel.h"

#include "battle/BattleEvents.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/detail/EffectPlay.h"
#include "battle/shots/ShotPower.h"
#include "core/EventDispatcher.h"
#include "core/Timer.h"
#include "engine/core/Cast.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

using engine::Vector3;

void EnergyModel::awake() {
  if (engine::Transform* child = transform().find("skeleton"))
    _skeletonAnimation =
        engine::Handle<engine::SkeletonPlayer>(child->sceneObject().getComponent<engine::SkeletonPlayer>());
  BasicsModel::awake();
}

void EnergyModel::Init(Vector3 pos, float angle, std::shared_ptr<Ball> ball) {
  BasicsModel::Init(pos, angle, std::move(ball));
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  const int play = ++_play;
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get()) {
    skeleton->transform().setLocalEulerAngles(Vector3::zero());
    engine::Handle<EnergyModel> self(this);
    battle::detail::PlayOnce(skeleton, "start", [self, play] {
      EnergyModel* shot = self.get();
      if (!shot || shot->_play != play) return;
      shot->_isMove = true;
      if (engine::SkeletonPlayer* s = shot->_skeletonAnimation.get())
        s->state().setAnimation(0, "attack", true);
    });
  }
  // The record was moved into the base Init, so it is read back through _ball and must not be
  // null. The drill's share is cut toward zero: a power of 25 gives 7.5, so 7.
  _power = ShotPower(_ball->radius);
  _slowSpeed = 1.f;
  _currentPower = engine::truncToInt32(static_cast<float>(_power) * kDrillShare);
  _isLastBomb = false;
}

void EnergyModel::update() {
  if (!_isMove || !_ball) return;
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    skeleton->transform().rotate(Vector3(0.f, 0.f, 360.f * engine::Time::deltaTime()));
  Fly();
}

void EnergyModel::EraseMask() {
  if (_isLastBomb) {
    MapAttackArgs attack(EnumEventType::Event_Map_Attack, transform().position());
    EventDispatcher::Instance()->TriggerEvent(attack);
    _isMove = false;
    PlayHit();
    return;
  }
  // Erases answered during the drill change nothing, so a shot deep in the target neither restarts
  // nor lengthens it.
  if (_timerEvent) return;
  engine::Handle<EnergyModel> self(this);
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kDrillSeconds,
                               [self](std::vector<std::any>&) {
                                 if (EnergyModel* shot = self.get()) shot->OnDrillEnd();
                               })
                    .AddTo(&sceneObject());
}

// The timer only arms the blast. The shot keeps flying, and the next sub-step that erases
// something sets it off.
void EnergyModel::OnDrillEnd() {
  _timerEvent = {};
  _isLastBomb = true;
  _currentPower = _power;
}

void EnergyModel::OnTriggerCallBack(const std::vector<std::any>& objs) {
  if (objs.empty()) {
    _isMove = false;
    PlayHit();
    return;
  }
  float factor = 1.f;
  if (ReadSlowAnswer(objs, factor)) _slowSpeed = factor;
}

// The shot leaves when "hit" has played; without the animation at once.
void EnergyModel::PlayHit() {
  // An absorption and a blast in the same sub-step can both get here. The first completion raises
  // _play through ReturnPool, so the second finds another number and does nothing.
  const int play = _play;
  engine::Handle<EnergyModel> self(this);
  auto back = [self, play] {
    EnergyModel* shot = self.get();
    if (shot && shot->_play == play) shot->ReturnPool();
  };
  if (!battle::detail::PlayOnce(_skeletonAnimation.get(), "hit", back)) back();
}

void EnergyModel::ReturnPool() {
  ++_play;
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  BasicsModel::ReturnPool();
}
