#pragma once
// A satellite's shot: travels straight to the centre in physics steps at its speed in world units per
// second, and erases where it first meets opaque pixels. It plays no explosion.
#include <any>
#include <vector>

#include "core/BaseEventArgs.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class MagneticBallModel : public engine::Behaviour {
 public:
  static constexpr int kSubSteps = 5;

  virtual void Init(engine::Vector3 pos, float angle);
  virtual void OnTriggerCallBack(const std::vector<std::any>& objs);
  virtual void EraseMask();
  virtual void ReturnPool();
  void ReturnPool(BaseEventArgs& args);

  bool IsMoving() const { return _isMove; }
  float Gravity() const { return _gravity; }
  int Power() const { return _power; }

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  bool _isMove = false;
  engine::Vector3 _verticalDir;
  float _gravity = 0.f;
  int _power = 0;
  float _t = 0.f;
  float _slowSpeed = 1.f;
};
