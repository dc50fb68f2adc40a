#pragma once
// The bomb prop's shot: flies slowly from the edge toward the centre, every frame and in any game state,
// and erases one large circle where it first meets opaque pixels. Boss parts neither block nor slow it.
#include "core/BaseEventArgs.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class MulmatePropModel : public engine::Behaviour {
 public:
  static constexpr int kSubSteps = 5;
  static constexpr float kSpeed = 3.f;  // world units per second

  bool _isMove = false;
  float _radius = 0.f;
  float _fxScale = 1.f;

  // The radius is divided by the map's factor, which the cell multiplies back: the same circle on every
  // map. A factor of 0 sends power 0 rather than an infinite one.
  void Init(engine::Vector3 pos, float angle, float radius);
  void SetFxScale(float fxScale) { _fxScale = fxScale; }
  virtual void EraseMask();
  void ReturnPool();
  void ReturnPool(BaseEventArgs& args);

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};
