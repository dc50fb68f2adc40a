/*
 * Firing sends one energy shot out through the shared muzzle helper.
 */
#include "battle/cannons/EnergyBallDeckModel.h"

#include "battle/shots/EnergyModel.h"
#include "data/tables/PrefabName.h"

void EnergyBallDeckModel::Fire() {
  FireFromMuzzle<EnergyModel>(PrefabName::energy);
}
