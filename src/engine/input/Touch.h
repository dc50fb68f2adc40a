#pragma once
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  float deltaTime = 0.f;  // unscaled seconds since the previous frame
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
