#pragma once
// One of the twelve shots of a volley: the controller plays one start sound for all of them; each bursts
// at its first opaque pixel.
#include "battle/skills/BaseSkillModel.h"

class VolleySkillModel : public BaseSkillModel {
 public:
  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void EraseMask() override;
};
