#pragma once
// Scales the battle background so that it always covers the view: from the screen's aspect at start, and
// once more from the battle camera's size at the first level start.
#include "core/BaseEventArgs.h"
#include "engine/scene/Behaviour.h"

class BgAdapter : public engine::Behaviour {
 public:
  // The background scale for a screen of that aspect (height / width): never below 1.
  static float ScaleForAspect(float screenAspect);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void OnGameStart(BaseEventArgs& args);
  bool _isAdapter = false;
};
