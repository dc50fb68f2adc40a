#pragma once
// A time bomb: flies unslowed until the first opaque pixel under it, sticks to the map there and
// explodes 3 s later. It sends no erase while flying.
#include "battle/skills/BaseSkillModel.h"
#include "core/TimerEvent.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

class TimingSkillModel : public BaseSkillModel {
 public:
  static constexpr float kFuse = 3.f;

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void EraseMask() override;
  void Stop(BaseEventArgs& args) override;
  void DelayBomb();

 protected:
  void awake() override;
  void Move(float deltaTime) override;

 private:
  void Explode(const Foundation::TimerEvent& fired);

  Foundation::TimerEvent _timerEvent;
  engine::Handle<engine::SpriteRenderer> _trailSp;
  engine::Handle<engine::SceneObject> _front;
};
