#pragma once
// The light cannon: a lightning emitter standing on the fire point.
#include "battle/cannons/BallDeckModel.h"

class LightBallDeckModel : public BallDeckModel {
 public:
  LightBallDeckModel() : BallDeckModel(BallType::light) {}
  void Fire() override;
};
