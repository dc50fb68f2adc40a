#pragma once
// The light cannon's lightning emitter: after a half-second warm-up it strikes where its line meets the
// target once a second, `ballCount` times, then finishes and returns to its pool.
#include <memory>

#include "battle/shots/LaserModel.h"

class LightModel : public engine::Behaviour {
 public:
  static constexpr float kWarmUpSeconds = 0.5f;
  static constexpr float kStrikeSeconds = 1.f;
  static constexpr float kFinishSeconds = 0.5f;

  // Places the emitter and starts it.
  void Init(engine::Vector3 pos, float angle, std::shared_ptr<Ball> ball);
  void Show();
  void WipeCell();
  void ReturnPool(BaseEventArgs& args);

  bool IsAttack() const { return _isAttack; }
  int Strikes() const { return _count; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnWarmedUp();
  void Strike();
  void End();

  std::shared_ptr<Ball> _ball;
  BeamParts _parts;
  bool _isAttack = false;
  Foundation::TimerEvent _attackTimerEvent;
  Foundation::TimerEvent _showTimerEvent;
  engine::Vector3 _contactPos;
  int _count = 0;
};
