#pragma once
// The launcher that drops bombs on the target by itself on its own cooldown, only while the battle runs
// and the player's switch is on. A tap near the target aims the next bomb; a marker shows the tap.
#include <deque>
#include <memory>
#include <optional>

#include "battle/fx/UIFxTouchAimModel.h"
#include "core/BaseEventArgs.h"
#include "core/BaseTouch.h"
#include "data/tables/BallAuto.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventData.h"

class AutoModel;

class AutoBallDeckModel : public Foundation::BaseTouch {
 public:
  static constexpr float kReleaseRadius = 9.f;
  static constexpr float kAimRadius = 3.f;  // taps farther from the centre aim nothing
  static constexpr float kNoActivityCd = 1.f;

  void OnTouchEnded(engine::Vector3 touchPos) override;
  virtual void UsePropStateChange(BaseEventArgs& args);
  void AutoUpgrade(BaseEventArgs& args);
  void PurgeDataEnd(BaseEventArgs& args);
  void GameNext(BaseEventArgs& args);
  void ChangeGameModel(BaseEventArgs& args);
  // Whether a UI graphic not tagged "NoClick" lies under the screen point.
  bool PointerOverUI(float x, float y);

  float Cd() const { return _cd; }
  float CurrentCd() const { return _currentCd; }
  float ActivityFireCd() const { return _activityFireCd; }
  size_t QueuedPoints() const { return _touchPos.size(); }
  UIFxTouchAimModel* Marker() const { return _currentTouchAimModel.get(); }

  // Bombs released so far in this run, aimed and unaimed; for the self-playing run's report.
  struct Released {
    int aimed = 0;
    int unaimed = 0;
  };
  static Released ReleasedSoFar();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void Fire();
  void RecomputeCd();
  void ShowMarker(engine::Vector3 screenPos);

  std::shared_ptr<BallAuto> _ballAuto;
  std::optional<engine::PointerEventData> _eventData;
  float _time = 0.f;
  float _cd = 0.f;
  float _currentCd = 0.f;
  float _activityFireCd = kNoActivityCd;
  std::deque<engine::Vector3> _touchPos;
  engine::Handle<UIFxTouchAimModel> _currentTouchAimModel;
};
