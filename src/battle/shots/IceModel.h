#pragma once
// The ice cannon's shot: it flies on through the target and shrinks by a tenth at every erase, its power
// shrinking with it, until its tenth erase shatters it. It reports no hit on the map.
#include "battle/shots/BasicsModel.h"
#include "core/TimerEvent.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"

class IceModel : public BasicsModel {
 public:
  void Init(engine::Vector3 pos, float angle, std::shared_ptr<Ball> ball) override;
  void EraseMask() override;
  void ReturnPool() override;

  int Power() const { return _power; }
  float Ratio() const { return _ratio; }

 protected:
  void awake() override;
  void update() override;
  int SubStepPower() const override { return _power; }

 private:
  engine::Handle<engine::SceneObject> _attack;
  engine::Handle<engine::SceneObject> _hit;
  engine::Handle<engine::SkeletonPlayer> _hitSkeleton;
  int _power = 0;
  float _ratio = 1.f;  // single precision on purpose: ten steps of 0.1f end just below zero
  Foundation::TimerEvent _timerEvent;
  int _play = 0;
};
