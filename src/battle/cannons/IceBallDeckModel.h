#pragma once
// The ice cannon: one ice shot.
#include "battle/cannons/BallDeckModel.h"

class IceBallDeckModel : public BallDeckModel {
 public:
  IceBallDeckModel() : BallDeckModel(BallType::ice) {}
  void Fire() override;
};
