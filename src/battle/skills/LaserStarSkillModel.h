#pragma once
// A laser star: appears 3 units beyond its placement point, flies in until it has passed it, then circles
// the map centre at 25 degrees a second. From its start it fires 20 beams, 0.2 s apart, each reaching
// the first boss part or opaque pixel on the way to the centre, then leaves.
#include "battle/skills/BaseSkillModel.h"
#include "core/TimerEvent.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {
template <class T>
class Binder;
}

class LaserStarSkillModel : public BaseSkillModel {
 public:
  static constexpr float kStartBeyond = 3.f;
  static constexpr float kApproachSpeed = 9.f;
  static constexpr float kOrbitDegreesPerSecond = 25.f;
  static constexpr float kFireInterval = 0.2f;
  static constexpr int kShots = 20;
  static constexpr float kBeamPixels = 27.f;

  static void Bind(engine::Binder<LaserStarSkillModel>& b);

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void EraseMask() override;
  void Stop(BaseEventArgs& args) override;
  void Attack();

  bool Approaching() const { return _isInit; }
  engine::Vector3 ContactPos() const { return _contactPos; }
  engine::Transform* Beam() const { return _lineTrans.get(); }

 protected:
  void Move(float deltaTime) override;

 private:
  void Shoot();
  void StopTimer();

  engine::Handle<engine::Transform> _lineTrans;
  engine::Vector3 _targetPos;
  Foundation::TimerEvent _timerEvent;
  bool _isInit = false;
  engine::Vector3 _contactPos;
  int _shots = 0;
};
