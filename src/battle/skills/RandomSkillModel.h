#pragma once
// A dice bomb: flies (slowed by slow zones) until the first opaque pixel under it, sticks there, rolls a
// multiplier from 1 to 4 six times, half a second apart, and explodes with its power times the last roll.
#include "battle/skills/BaseSkillModel.h"
#include "core/TimerEvent.h"
#include "engine/core/Handle.h"
#include "engine/render/SceneText.h"
#include "engine/scene/SceneObject.h"

namespace engine {
template <class T>
class Binder;
}

class RandomSkillModel : public BaseSkillModel {
 public:
  static constexpr float kRollInterval = 0.5f;
  static constexpr int kRolls = 6;

  static void Bind(engine::Binder<RandomSkillModel>& b);

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void EraseMask() override;
  void Stop(BaseEventArgs& args) override;
  void RandomBomb();

 protected:
  void awake() override;
  void Move(float deltaTime) override;

 private:
  void Roll();
  void SetTextActive(bool active);

  engine::Handle<engine::SceneText> _txtTmp;
  Foundation::TimerEvent _timerEvent;
  engine::Handle<engine::SceneObject> _front;
  int _rolls = 0;
};
