#pragma once
// The base of every special shot a skill places: a pooled object that flies toward the map centre in
// five sub-steps a frame, asks the boss parts and the cells at each one whether it touched them, and
// leaves at its first opaque pixel. The skill models change parts of this by overriding its operations.
//
// The map-end listeners are added at creation and stay while the object waits in the pool, so a map
// change reaches every copy; returning a pooled copy again leaves it where it is.
#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/boss/BossTriggerArgs.h"
#include "battle/map/CellEvents.h"
#include "core/BaseEventArgs.h"
#include "data/tables/SkillConfig.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class BaseSkillModel : public engine::Behaviour {
 public:
  static constexpr int kSubSteps = 5;
  static constexpr float kSubStepShare = 0.2f;

  // trunc((radius + power bonus) x rebirth coefficient), then the activity step in the activity mode;
  // both steps in single precision, like a shot's power.
  static int32_t SkillPower(float radius);
  // Step one of that rule alone.
  static int32_t BasePower(float radius);
  // trunc(zoom x (power + activity power)) in the activity mode; the power itself otherwise.
  static int32_t ActivityStep(float power);
  static bool InActivityMode();
  // Cuts toward zero into the 32-bit range.
  static int32_t Trunc(double value);

  virtual void Init(engine::Vector3 pos, float angle, std::shared_ptr<SkillConfig> config);
  virtual void OnTriggerCallBack(const std::vector<std::any>& objs);
  virtual void EraseMask();
  virtual void ReturnPool();
  virtual void Fire() {}
  virtual void Stop(BaseEventArgs& args);

  bool IsMove() const { return _isMove; }
  float SlowSpeed() const { return _slowSpeed; }
  int32_t Power() const { return _power; }
  const std::shared_ptr<SkillConfig>& Config() const { return _skillConfig; }
  // The kind of the row it was started with; none before its first start.
  SkillType Kind() const { return _skillConfig ? _skillConfig->type : SkillType::none; }

 protected:
  void awake() override;
  void onDestroy() override;
  void update() override;

  // The frame's movement; the base flies in sub-steps.
  virtual void Move(float deltaTime);
  // Keep the row, place, turn, scale to factor x the map's shot ratio.
  void Place(engine::Vector3 pos, float angle, const std::shared_ptr<SkillConfig>& config, float scale);
  // One sub-step's travel along the heading.
  void Advance(float deltaTime, float slow);
  void RaiseBossTrigger(engine::Vector3 pos);
  void RaiseErase(engine::Vector3 pos, float power);
  void RaiseMapAttack(engine::Vector3 pos) const;
  void StickToMap();
  // The blast effect at the object's position, at the row's effect scale, with its sound.
  void Burst();
  float FxScale() const { return _skillConfig ? _skillConfig->fxScale : 1.f; }
  static void PlaySound2D(std::string_view name);
  static float BallRatio();

  std::shared_ptr<SkillConfig> _skillConfig;
  bool _isMove = false;
  float _slowSpeed = 1.f;
  int32_t _power = 0;

 private:
  // Built once: a callback holding only this pointer is stored in place, so raising allocates nothing.
  BossTriggerCallback _triggerCallBack;
  EraseCallback _eraseCallBack;
};
