/*
 * Runs a satellite from spawn to return. Init() picks its orbit position, speed, direction and
 * cooldown; update() then moves it round the map centre and fires whenever the cooldown has run.
 * _isMove gates all of update(), which is how the fly-in and the return to the pool suspend both
 * movement and firing. A power upgrade changes the cooldown of active satellites in place.
 */
#include "battle/cannons/MagneticModel.h"
#include "battle/detail/Lookups.h"

#include "battle/cannons/MagneticCtrl.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/MapCtrl.h"
#include "battle/shots/MagneticBallModel.h"
#include "core/EventDispatcher.h"
#include "data/tables/BallMgr.h"
#include "data/tables/PowerInfoMgr.h"
#include "data/tables/PrefabName.h"
#include "engine/animation/Tweening.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"

using battle::detail::MapCentre;
using engine::Vector3;

namespace {

// This value is subtracted from the record's cooldown, so a larger one means faster firing.
float IntervalValue() {
  auto power = PowerInfoMgr::Instance()->GetPower(PowerType::interval);
  return power ? power->num : 0.f;
}

MapCtrl* Maps() {
  return MapCtrl::Instance();
}

}  // namespace

void MagneticModel::awake() {
  engine::Transform* fire = transform().find("fire");
  // The handle stays empty when the template has no such child; Fire() then uses the satellite's
  // own position.
  _fireTrans = engine::Handle<engine::Transform>(fire);
  _sp = engine::Handle<engine::SpriteRenderer>(getComponent<engine::SpriteRenderer>());
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_UpgradePower,
                                           Listener::of<&MagneticModel::AutoUpgrade>(this));
}

void MagneticModel::onDestroy() {
  if (EventDispatcher* events = EventDispatcher::Instance())
    events->RemoveListener(EnumEventType::Event_MainPage_UpgradePower,
                           Listener::of<&MagneticModel::AutoUpgrade>(this));
}

// Pooled satellites come through here again, so the timer, cooldown and movement flag are all set
// anew. It must run before NextPurgeAnimation(), which flies to the _bornPos chosen here.
void MagneticModel::Init() {
  float angle = 0.f;
  const Vector3 pos = Maps() ? Maps()->RandomPos(angle, kOrbitRadius) : Vector3(0.f, kOrbitRadius, 0.f);
  _bornPos = pos;
  transform().setPositionAndRotation(pos, engine::Quaternion::euler(0.f, 0.f, angle + 180.f));
  transform().setLocalScale(Vector3::one() * (Maps() ? Maps()->BallRatio() : 1.f));
  _ballAuto = BallMgr::Instance()->m_ballMagnetic;
  _currentTime = 0.f;
  _currentCd = (_ballAuto ? _ballAuto->cd : 0.f) - IntervalValue();
  _direction = engine::Random::range(0, 10) > 4 ? Vector3(0.f, 0.f, 1.f) : Vector3(0.f, 0.f, -1.f);
  _speed = static_cast<float>(engine::Random::range(15, 45));
  _isMove = true;
}

void MagneticModel::FaceCentre() {
  const Vector3 centre = MapCentre();
  const Vector3 out = transform().position() - centre;
  // The z part is dropped so that the turn stays in the map plane. At (4, 0) from the centre the
  // outward angle is 270 degrees; adding 180 gives 450, that is 90, which points the satellite's
  // up axis back at the centre.
  const float a =
      engine::Quaternion::fromToRotation(Vector3(0.f, 1.f, 0.f), Vector3(out.x, out.y, 0.f)).eulerAngles().z;
  transform().setRotation(engine::Quaternion::euler(0.f, 0.f, a + 180.f));
}

void MagneticModel::update() {
  if (!_isMove) return;
  const Vector3 centre = MapCentre();
  transform().rotateAround(centre, _direction, _speed * engine::Time::deltaTime());
  FaceCentre();
  GameCtrl* game = GameCtrl::Instance();
  // Orbiting goes on outside the fight, but cooldown time is counted only during it.
  if (!game || game->GetGameState() != GameState::start) return;
  _currentTime += engine::Time::deltaTime();
  if (_currentCd <= _currentTime) {
    Fire();
    // The remainder is carried over to keep the average rate: with a cooldown of 1.5 and 1.52
    // seconds elapsed, 0.02 counts toward the next shot.
    _currentTime -= _currentCd;
  }
}

void MagneticModel::Fire() {
  engine::SceneObject* object = engine::TemplatePool::shared().spawn(PrefabName::magneticBall);
  if (!object) {
    engine::Log::error(std::string("MagneticModel: the shot template \"") +
                       std::string(PrefabName::magneticBall) + "\" is missing");
    return;
  }
  object->setActive(true);
  MagneticBallModel* shot = object->getComponent<MagneticBallModel>();
  if (!shot) shot = object->addComponent<MagneticBallModel>();
  engine::Transform* fire = _fireTrans.get();
  // The shot gets the satellite's own angle, which FaceCentre() has just turned inward when
  // update() fires.
  shot->Init(fire ? fire->position() : transform().position(), transform().eulerAngles().z);
  MagneticCtrl::CountShot();
}

void MagneticModel::AutoUpgrade(BaseEventArgs& args) {
  auto* upgrade = dynamic_cast<EventArgsOne<PowerType>*>(&args);
  // Satellites lying in the pool are skipped, since Init() reads the power again when they are
  // reused. Elapsed time is kept, so a shortened cooldown can end at the next update.
  if (!sceneObject().activeSelf() || !upgrade || upgrade->param1 != PowerType::interval) return;
  _currentCd = (_ballAuto ? _ballAuto->cd : 0.f) - IntervalValue();
}

// Neither orbits nor fires while it flies in; it ends at scale 1 whatever the map's size factor.
void MagneticModel::NextPurgeAnimation(Vector3 worldPos) {
  _isMove = false;
  transform().setPosition(worldPos);
  transform().setLocalScale(Vector3(3.f, 3.f, 3.f));
  // Drawn at order 12 during the flight and put back to 3 on arrival.
  if (engine::SpriteRenderer* sp = _sp.get()) sp->setSortingOrder(12);
  engine::Sequence arrival = engine::tween::sequence(&sceneObject());
  arrival.append(engine::tween::move(transform(), _bornPos, kArrivalSeconds));
  arrival.join(engine::tween::scale(transform(), Vector3::one(), kArrivalSeconds));
  // The satellite may be gone when the flight ends, so the callback holds a handle instead of a
  // bare pointer.
  engine::Handle<MagneticModel> self(this);
  arrival.onComplete([self] {
    MagneticModel* m = self.get();
    if (!m) return;
    if (engine::SpriteRenderer* sp = m->_sp.get()) sp->setSortingOrder(3);
    m->_isMove = true;
  });
}

void MagneticModel::ReturnPool() {
  _isMove = false;
  // The active check keeps a second call from despawning the same object twice.
  if (sceneObject().activeSelf()) engine::TemplatePool::shared().despawn(&sceneObject());
}
