/*
 * Runs Burst before the base class's EraseMask, which still does its usual work.
 */
#include "battle/LittleStarSkillModel.h"

void LittleStarSkillModel::EraseMask() {
  Burst();
  BaseSkillModel::EraseMask();
}
