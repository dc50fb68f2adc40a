#pragma once
// A saucer: comes in and circles like the laser star, but starts its 20 lifts only once it has passed its
// target; each lift takes the patch under its beam out of the map and pulls it up as a chip.
#include <memory>

#include "battle/skills/BaseSkillModel.h"
#include "core/TimerEvent.h"
#include "engine/asset/Texture2D.h"

class UfoSkillModel : public BaseSkillModel {
 public:
  static constexpr float kStartBeyond = 3.f;
  static constexpr float kApproachSpeed = 9.f;
  static constexpr float kOrbitDegreesPerSecond = 25.f;
  static constexpr float kFireInterval = 0.2f;
  static constexpr int kShots = 20;

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void Stop(BaseEventArgs& args) override;
  void Attack();
  void EraseMaskTex(std::shared_ptr<engine::Texture2D> tex);

  bool Approaching() const { return _isInit; }
  engine::Vector3 ContactPos() const { return _contactPos; }

 protected:
  void Move(float deltaTime) override;

 private:
  void Lift();
  void StopTimer();

  engine::Vector3 _targetPos;
  Foundation::TimerEvent _timerEvent;
  bool _isInit = false;
  engine::Vector3 _contactPos;
  int _shots = 0;
};
