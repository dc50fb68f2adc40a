/*
 * Each deployment has the current map restore pixels, and does nothing without a map.
 */
#include "battle/boss/BossRecoverSkill.h"

#include "battle/map/MapCtrl.h"

void BossRecoverSkill::DeploySkill(const std::shared_ptr<BossSkillConfig>&) {
  if (MapCtrl* map = MapCtrl::Instance()) map->RecoverPixel();
}
