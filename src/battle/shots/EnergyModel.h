#pragma once
// The energy cannon's shot: it drills at 30 % power for half a second after its first hit, then its next
// erase is a full-power blast that ends it. Only the blast reports a hit on the map.
#include "battle/shots/BasicsModel.h"
#include "core/TimerEvent.h"
#include "engine/core/Handle.h"
#include "engine/skeleton/SkeletonPlayer.h"

class EnergyModel : public BasicsModel {
 public:
  static constexpr float kDrillSeconds = 0.5f;
  static constexpr float kDrillShare = 0.3f;

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<Ball> ball) override;
  void OnTriggerCallBack(const std::vector<std::any>& objs) override;
  void EraseMask() override;
  void ReturnPool() override;

  int Power() const { return _power; }
  int CurrentPower() const { return _currentPower; }
  bool IsLastBomb() const { return _isLastBomb; }

 protected:
  void awake() override;
  void update() override;
  int SubStepPower() const override { return _currentPower; }

 private:
  void PlayHit();
  void OnDrillEnd();

  engine::Handle<engine::SkeletonPlayer> _skeletonAnimation;
  Foundation::TimerEvent _timerEvent;
  int _power = 0;
  int _currentPower = 0;
  bool _isLastBomb = false;
  int _play = 0;  // tells a completion of an earlier flight from this one's
};
