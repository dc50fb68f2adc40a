/*
 * Sets up a moving shot whose power is derived from its configured radius, and bursts it before
 * the inherited mask erasing.
 */
#include "battle/skills/VolleySkillModel.h"

void VolleySkillModel::Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) {
  Place(pos, angle, config, 1.5f);
  _isMove = true;
  _slowSpeed = 1.f;
  _power = SkillPower(_skillConfig ? _skillConfig->radius : 0.f);
}

void VolleySkillModel::EraseMask() {
  Burst();
  BaseSkillModel::EraseMask();
}
