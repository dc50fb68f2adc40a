/*
 * Firing parents a light emitter to the fire point before initialising it there, so it follows the
 * cannon's turning.
 */
#include "battle/cannons/LightBallDeckModel.h"

#include "battle/shots/LightModel.h"
#include "data/tables/PrefabName.h"

void LightBallDeckModel::Fire() {
  engine::Transform* fire = FireTrans();
  if (!fire) return;
  LightModel* light = TakeShot<LightModel>(PrefabName::light);
  if (!light) return;
  light->transform().setParent(fire, true);
  light->Init(fire->position(), Angle(), _ball);
}
