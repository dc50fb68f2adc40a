#pragma once
// The general cannon: each cooldown starts a burst of `ballCount` plain shots one second apart, the first
// one frame later. A cooldown that ends while a burst still runs starts none.
#include "battle/cannons/BallDeckModel.h"
#include "core/TimerEvent.h"

class GeneralBallDeckModel : public BallDeckModel {
 public:
  GeneralBallDeckModel() : BallDeckModel(BallType::general) {}
  void Fire() override;
  void Stop(BaseEventArgs& args) override;

  bool Bursting() const { return static_cast<bool>(_timerEvent); }

 private:
  void Tick();

  // Empty between bursts. A burst whose ticks run out before all its shots (ticks outside the fight)
  // ends with its timer, and the handle reads empty again.
  Foundation::TimerEvent _timerEvent;
  int _count = 0;
};
