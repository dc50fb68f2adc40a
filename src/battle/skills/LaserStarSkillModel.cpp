/*
 * Runs a two-phase movement and a firing timer side by side, both started by Init. Move flies
 * straight in, then switches once to the orbit; Shoot finds the contact point, stretches the beam
 * to it and requests the erase there. The answer arrives in EraseMask, which only raises the map
 * attack at the stored point, so the shot count and not a hit ends the flight.
 */
#include "battle/skills/LaserStarSkillModel.h"

#include "battle/detail/Lookups.h"
#include "battle/map/MapCtrl.h"
#include "core/Timer.h"
#include "data/tables/FixScreen.h"
#include "data/tables/GameAudio.h"
#include "engine/math/Quaternion.h"
#include "engine/template/Binder.h"

using battle::detail::MapCentre;
using engine::Vector3;

void LaserStarSkillModel::Bind(engine::Binder<LaserStarSkillModel>& b) {
  b.field("_lineTrans", &LaserStarSkillModel::_lineTrans);
}

void LaserStarSkillModel::Init(Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  _targetPos = pos;
  // The offset points away from the centre: a placement point 5 units out gives a start 8 units
  // out.
  Place(pos + (pos - MapCentre()).normalized() * kStartBeyond, angle, config, 1.f);
  // Hides the beam until the first shot gives it a length.
  if (engine::Transform* beam = _lineTrans.get()) beam->setLocalScale(Vector3::zero());
  _isInit = true;
  Attack();
}

void LaserStarSkillModel::Attack() {
  PlaySound2D(GameAudio::laserStar);
  StopTimer();
  _shots = 0;
  _timerEvent = Foundation::Timer::Instance()
                    ->Register(kFireInterval, kShots, [this](std::vector<std::any>&) { Shoot(); })
                    .AddTo(&sceneObject());
}

void LaserStarSkillModel::Move(float deltaTime) {
  if (_isInit) {
    transform().setPosition(transform().position() + transform().up() * (kApproachSpeed * deltaTime));
    const Vector3 up = transform().up();
    const Vector3 past = transform().position() - _targetPos;
    // The dot product turns positive once the target lies behind the heading. A test for reaching
    // the exact point could miss it, as one frame of 1/60 s covers 0.15 units.
    if (up.x * past.x + up.y * past.y > 0.f) _isInit = false;
    return;
  }
  transform().rotateAround(MapCentre(), Vector3(0.f, 0.f, 1.f), kOrbitDegreesPerSecond * deltaTime);
}

void LaserStarSkillModel::Shoot() {
  MapCtrl* map = MapCtrl::Instance();
  _contactPos = map ? map->CellContactPoint(transform()) : MapCentre();
  if (engine::Transform* beam = _lineTrans.get()) {
    const float length = Vector3::distance(transform().position(), _contactPos);
    // World distance over the beam's unscaled length, then over the ball ratio, because Place has
    // already scaled the object.
    beam->setLocalScale(Vector3(1.f, length / (kBeamPixels * Orvane::FixScreen::unit) / BallRatio(), 1.f));
  }
  RaiseErase(_contactPos, static_cast<float>(SkillPower(_skillConfig ? _skillConfig->radius : 0.f)));
  if (++_shots < kShots) return;
  StopTimer();
  ReturnPool();
}

void LaserStarSkillModel::EraseMask() {
  RaiseMapAttack(_contactPos);
}

void LaserStarSkillModel::StopTimer() {
  if (_timerEvent) Foundation::Timer::Instance()->DestroyTimer(_timerEvent, false);
  _timerEvent = {};
}

void LaserStarSkillModel::Stop(BaseEventArgs& args) {
  StopTimer();
  BaseSkillModel::Stop(args);
}
