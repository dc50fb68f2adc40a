#pragma once
// A shot that goes on through the target: its first erase starts a 0.2 s run-out during which it keeps
// flying and erasing; then it bursts. It never shakes the map.
#include "battle/skills/BaseSkillModel.h"
#include "core/TimerEvent.h"

class ThroughSkillModel : public BaseSkillModel {
 public:
  static constexpr float kRunOut = 0.2f;

  void EraseMask() override;
  void Stop(BaseEventArgs& args) override;

 private:
  void RunOutEnd();

  Foundation::TimerEvent _timerEvent;
  bool _isEraseMask = false;
};
