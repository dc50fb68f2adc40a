#pragma once
// Touches, mouse and keys as the current engine saw them at this frame's input phase.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputQueue.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // Out of range: an error in the log and a default touch.
  static Touch getTouch(int index);
  static std::vector<Touch> touches();
  // The first touch while one is down, else the mouse; screen pixels, z = 0.
  static Vector3 mousePosition();
  // Button 0 also follows the first touch, as on a phone.
  static bool getMouseButton(int button);
  static bool getMouseButtonDown(int button);
  static bool getMouseButtonUp(int button);
  static bool getKey(KeyCode key);
  static bool getKeyDown(KeyCode key);
  static bool getKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  // "Horizontal", "Vertical" (smoothed, or raw -1/0/1) and "Mouse ScrollWheel"; an unknown name logs an
  // error and reads 0.
  static float getAxis(std::string_view name);
  static float getAxisRaw(std::string_view name);
  static Vector2 mouseScrollDelta();
  // The text typed this frame (UTF-8); empty without an engine.
  static std::string inputString();
  // Where the backend (or the harness) queues raw events; null without an engine.
  static InputQueue* queue();
};

}  // namespace engine
