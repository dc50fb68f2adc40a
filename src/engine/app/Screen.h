#pragma once
// The device screen in pixels; headless it is the engine's configured size (1080 x 1920 by default).
#include "engine/math/Rect.h"

namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static Rect safeArea();
  static float dpi();
  // Set by the backend or a test.
  static void setDpi(float dpi);
  // Recorded only: there is no device to keep awake here.
  static void keepAwake(bool on);
  static bool keptAwake();
};

}  // namespace engine
