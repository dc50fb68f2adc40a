/*
 * Deploying only calls MapCtrl's RecoverPixel; the config goes unread, and without a map nothing
 * happens.
 */
#include "battle/BossRecoverSkill.h"

#include "battle/MapCtrl.h"

void BossRecoverSkill::DeploySkill(const std::shared_ptr<BossSkillConfig>&) {
  if (MapCtrl* map = MapCtrl::Instance()) map->RecoverPixel();
}
