#pragma once
// A button that reacts only where its image is visibly opaque (alpha of at least 0.1).
#include "engine/ui/Button.h"

class IrregulaButton : public engine::Button {
 public:
  static constexpr float kAlphaHitThreshold = 0.1f;

 protected:
  void awake() override;
};
