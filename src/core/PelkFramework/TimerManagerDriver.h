#pragma once
// Steps the framework timer service once per frame with the scaled frame time. It rides on the game
// timer's persistent object, so every run that has the game timer drives the framework timers too.
#include "engine/scene/Behaviour.h"

namespace PelkFramework {

class TimerManagerDriver : public engine::Behaviour {
 public:
  int executionOrder() const override { return -999; }

 protected:
  void update() override;
};

}  // namespace PelkFramework
