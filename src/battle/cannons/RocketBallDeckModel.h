#pragma once
// The rocket cannon: one rocket, which always explodes as a plain blast.
#include "battle/cannons/BallDeckModel.h"

class RocketBallDeckModel : public BallDeckModel {
 public:
  RocketBallDeckModel() : BallDeckModel(BallType::rocket) {}
  void Fire() override;
};
