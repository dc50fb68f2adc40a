#pragma once
// A black hole set on the map's edge: after its "start" animation it burns ten circles, half a second
// apart, growing from 1.0 to 1.9 times its power, each swallowing the patch as a chip whether or not the
// pixel under it is still there; it leaves when its "finish" animation completes.
#include <memory>

#include "battle/skills/BaseSkillModel.h"
#include "core/TimerEvent.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Handle.h"
#include "engine/skeleton/SkeletonPlayer.h"

class HoleSkillModel : public BaseSkillModel {
 public:
  static constexpr float kBurnInterval = 0.5f;
  static constexpr int kBurns = 10;

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void Stop(BaseEventArgs& args) override;
  void Attack();
  void EraseMaskTex(std::shared_ptr<engine::Texture2D> tex);
  void OnSpineAnimationComplete(engine::AnimTrack& entry);

 protected:
  void awake() override;
  void onDestroy() override;
  void Move(float) override {}

 private:
  void Burn();
  void StopTimer();

  Foundation::TimerEvent _timerEvent;
  engine::Handle<engine::SkeletonPlayer> _skeletonAnimation;
  float _radius = 0.f;
  int _burns = 0;
  int _completeListener = -1;
};
