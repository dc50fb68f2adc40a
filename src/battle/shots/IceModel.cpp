/*
 * Flies a shot that wears itself out on what it erases. Each answered erase lowers _ratio, which
 * sets both the scale and the power of the sub-steps that follow; at zero the "attack" child gives
 * way to "hit", and the shot returns to its pool when that animation ends.
 */
#include "battle/shots/IceModel.h"

#include "battle/detail/EffectPlay.h"
#include "battle/shots/ShotPower.h"
#include "core/Timer.h"
#include "engine/core/Cast.h"

using engine::Vector3;

namespace {

engine::Handle<engine::SceneObject> Child(engine::Transform& of, std::string_view name) {
  engine::Transform* child = of.find(name);
  return engine::Handle<engine::SceneObject>(child ? &child->sceneObject() : nullptr);
}

void Show(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.get()) o->setActive(shown);
}

}  // namespace

void IceModel::awake() {
  _attack = Child(transform(), "attack");
  _hit = Child(transform(), "hit");
  if (engine::SceneObject* hit = _hit.get())
    _hitSkeleton = engine::Handle<engine::SkeletonPlayer>(hit->getComponent<engine::SkeletonPlayer>());
  BasicsModel::awake();
}

void IceModel::Init(Vector3 pos, float angle, std::shared_ptr<Ball> ball) {
  BasicsModel::Init(pos, angle, std::move(ball));
  ++_play;
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  // The last flight may have ended with these two swapped, so each Init sets both.
  Show(_attack, true);
  Show(_hit, false);
  _power = ShotPower(_ball->radius);
  _ratio = 1.f;
  transform().setLocalScale(Vector3::one() * _ratio);  // the ice ignores the map's size factor
  _slowSpeed = 1.f;
}

void IceModel::update() {
  if (!_ball) return;
  Fly();
}

void IceModel::EraseMask() {
  _ratio -= 0.1f;
  transform().setLocalScale(Vector3::one() * _ratio);
  // The ratio multiplies the power already reduced, so power falls faster than size: 55 becomes 49
  // at 0.9, 39 at 0.8 and 27 at 0.7.
  _power = engine::truncToInt32(_ratio * static_cast<float>(_power));
  if (_ratio > 0.f) return;
  _isMove = false;
  // The "hit" child inherits this scale, which has just reached zero; without the reset the
  // shattering would be invisible.
  transform().setLocalScale(Vector3::one());
  Show(_attack, false);
  Show(_hit, true);
  const int play = _play;
  engine::Handle<IceModel> self(this);
  auto back = [self, play] {
    IceModel* shot = self.get();
    if (shot && shot->_play == play) shot->ReturnPool();
  };
  if (!battle::detail::PlayOnce(_hitSkeleton.get(), "hit", back)) back();
}

void IceModel::ReturnPool() {
  _isMove = false;
  // Makes a "hit" completion still pending from this flight stale.
  ++_play;
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
  BasicsModel::ReturnPool();
}
