/*
 * Firing launches one rocket and empties the blast name on the shot returned.
 */
#include "battle/cannons/RocketBallDeckModel.h"

#include "battle/shots/BallModel.h"
#include "data/tables/PrefabName.h"

void RocketBallDeckModel::Fire() {
  if (BallModel* rocket = FireFromMuzzle<BallModel>(PrefabName::rocket)) rocket->BoomPrefabName.clear();
}
