/*
 * Both ways of making a flame take a laser beam object from the flame template and keep a handle
 * to it. Without a fire point or a beam they leave the previous handle as it was.
 */
#include "battle/cannons/FlameBallDeckModel.h"

#include "data/tables/PrefabName.h"

void FlameBallDeckModel::Fire() {
  engine::Transform* fire = FireTrans();
  if (!fire) return;
  LaserModel* beam = TakeShot<LaserModel>(PrefabName::flame);
  if (!beam) return;
  beam->transform().setParent(fire, true);
  beam->Init(fire->position(), Angle(), _ball);
  beam->Show();
  _laserModel = engine::Handle<LaserModel>(beam);
}

void FlameBallDeckModel::CreateLaser() {
  engine::Transform* fire = FireTrans();
  if (!fire) return;
  LaserModel* beam = TakeShot<LaserModel>(PrefabName::flame);
  if (!beam) return;
  _laserModel = engine::Handle<LaserModel>(beam);
  beam->Init(fire->position(), transform().localEulerAngles().z, _ball);
}
