#pragma once
// The base shot that bursts at its first opaque pixel.
#include "battle/skills/BaseSkillModel.h"

class LittleStarSkillModel : public BaseSkillModel {
 public:
  void EraseMask() override;
};
