/*
 * Fires one ball from the muzzle and empties its BoomPrefabName.
 */
#include "battle/RocketBallDeckModel.h"

#include "battle/BallModel.h"
#include "data/tables/PrefabName.h"

void RocketBallDeckModel::Fire() {
  if (BallModel* rocket = FireFromMuzzle<BallModel>(PrefabName::rocket)) rocket->BoomPrefabName.clear();
}
