#pragma once
// The shot cannon: three plain shots at once, fanned at 0, -10 and +10 degrees from the fire point.
#include "battle/cannons/BallDeckModel.h"

class ShotBallDeckModel : public BallDeckModel {
 public:
  ShotBallDeckModel() : BallDeckModel(BallType::shot) {}
  void Fire() override;
};
