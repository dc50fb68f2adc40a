#pragma once
// The laser cannon: a beam standing on the fire point.
#include "battle/cannons/BallDeckModel.h"
#include "battle/shots/LaserModel.h"

class LaserBallDeckModel : public BallDeckModel {
 public:
  LaserBallDeckModel() : BallDeckModel(BallType::laser) {}
  void Fire() override;
  // A beam of the kind at the fire point, turned as the cannon, neither parented nor shown.
  void CreateLaser();
  LaserModel* CurrentLaser() const { return _laserModel.get(); }

 private:
  engine::Handle<LaserModel> _laserModel;
};
