#pragma once
// One satellite: circles the target at its own speed and direction and, while the battle runs, drops a
// shot toward the centre on its own cooldown.
#include <memory>

#include "core/BaseEventArgs.h"
#include "data/tables/BallAuto.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

class MagneticModel : public engine::Behaviour {
 public:
  static constexpr float kOrbitRadius = 4.f;
  static constexpr float kArrivalSeconds = 1.f;

  void Init();
  void Fire();
  void AutoUpgrade(BaseEventArgs& args);
  void NextPurgeAnimation(engine::Vector3 worldPos);
  void ReturnPool();

  bool IsMoving() const { return _isMove; }
  float CurrentCd() const { return _currentCd; }
  float Speed() const { return _speed; }
  engine::Vector3 Direction() const { return _direction; }
  engine::Vector3 BornPos() const { return _bornPos; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void FaceCentre();

  std::shared_ptr<BallAuto> _ballAuto;
  float _currentCd = 0.f;
  float _currentTime = 0.f;
  engine::Handle<engine::Transform> _fireTrans;
  engine::Vector3 _direction = engine::Vector3(0.f, 0.f, 1.f);
  float _speed = 0.f;
  engine::Handle<engine::SpriteRenderer> _sp;
  bool _isMove = true;
  engine::Vector3 _bornPos;
};
