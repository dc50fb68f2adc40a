/*
 * Fires an IceModel through the shared FireFromMuzzle, using the ice prefab name.
 */
#include "battle/IceBallDeckModel.h"

#include "battle/IceModel.h"
#include "data/tables/PrefabName.h"

void IceBallDeckModel::Fire() {
  FireFromMuzzle<IceModel>(PrefabName::ice);
}
