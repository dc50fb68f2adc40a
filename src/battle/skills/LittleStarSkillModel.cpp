/*
 * Bursts at the object's position before the base handles the erase.
 */
#include "battle/skills/LittleStarSkillModel.h"

void LittleStarSkillModel::EraseMask() {
  Burst();
  BaseSkillModel::EraseMask();
}
