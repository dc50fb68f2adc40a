/*
 * Fires an EnergyModel through the shared FireFromMuzzle, using the energy prefab name.
 */
#include "battle/EnergyBallDeckModel.h"

#include "battle/EnergyModel.h"
#include "data/tables/PrefabName.h"

void EnergyBallDeckModel::Fire() {
  FireFromMuzzle<EnergyModel>(PrefabName::energy);
}
