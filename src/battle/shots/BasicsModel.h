#pragma once
// The base of the straight-flying cannon shots. A shot moves itself: every frame it advances in up to five
// sub-steps, and at each one it asks the boss parts whether it touches one, then asks the cells to erase
// at its position. The cell answers inside the raise when it erased opaque pixels; the shot then reports
// the hit and returns to its pool. A shot that meets nothing flies on until the map ends.
#include <any>
#include <memory>
#include <vector>

#include "core/BaseEventArgs.h"
#include "data/tables/Ball.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class BasicsModel : public engine::Behaviour {
 public:
  static constexpr int kSubSteps = 5;

  virtual void Init(engine::Vector3 pos, float angle, std::shared_ptr<Ball> ball);
  virtual void OnTriggerCallBack(const std::vector<std::any>& objs);
  virtual void EraseMask();
  virtual void ReturnPool();
  void ReturnPool(BaseEventArgs& args);

  // A straight shot past the map's bounding radius + 1 unit that flies away from the map's centre can meet
  // nothing more: true for a shot at `position` flying along `heading` that does. Such shots go back to
  // their pool rather than fly on until the map ends, which would cost every later frame.
  static bool LeavesTheMap(engine::Vector3 position, engine::Vector3 heading);

  bool IsMoving() const { return _isMove; }
  float SlowSpeed() const { return _slowSpeed; }
  const std::shared_ptr<Ball>& BallRecord() const { return _ball; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

  // The sub-steps of one frame, each while the shot is moving.
  void Fly();
  // The power each sub-step sends, read afresh at every one: upgrades bought mid-flight apply at once.
  virtual int SubStepPower() const;
  // Both requests of one sub-step at the shot's position.
  void RaiseTriggerAndErase();

  std::shared_ptr<Ball> _ball;
  bool _isMove = false;
  float _slowSpeed = 1.f;
};
