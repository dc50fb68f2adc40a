#pragma once
// The energy cannon: one energy shot.
#include "battle/cannons/BallDeckModel.h"

class EnergyBallDeckModel : public BallDeckModel {
 public:
  EnergyBallDeckModel() : BallDeckModel(BallType::energy) {}
  void Fire() override;
};
