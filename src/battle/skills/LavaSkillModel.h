#pragma once
// A lava shot: flies like the base shot; at its first erase it sticks to the map and becomes a fire
// that grows by a tenth every half second and burns five circles, whether or not the pixel under it is
// still there. It never shakes the map.
#include "battle/skills/BaseSkillModel.h"
#include "core/TimerEvent.h"
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

class LavaSkillModel : public BaseSkillModel {
 public:
  static constexpr float kBurnInterval = 0.5f;
  static constexpr int kBurns = 5;

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config) override;
  void EraseMask() override;
  void ReturnPool() override;
  void Stop(BaseEventArgs& args) override;

  bool Landed() const { return _isEraseMask; }

 protected:
  void awake() override;

 private:
  void Burn();
  void Grow();
  void StopTimer();

  Foundation::TimerEvent _timerEvent;
  bool _isEraseMask = false;
  engine::Handle<engine::MeshRenderer> _mesh;
  engine::Handle<engine::SceneObject> _fireObj;
  int _burns = 0;
};
