/*
 * Firing sends one ice shot out through the shared muzzle helper.
 */
#include "battle/cannons/IceBallDeckModel.h"

#include "battle/shots/IceModel.h"
#include "data/tables/PrefabName.h"

void IceBallDeckModel::Fire() {
  FireFromMuzzle<IceModel>(PrefabName::ice);
}
