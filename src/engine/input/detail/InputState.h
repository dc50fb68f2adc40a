#pragma once
// The input one engine sees this frame, rebuilt from its queue at the input phase.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputQueue.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputState {
 public:
  static constexpr int kMouseButtons = 3;

  InputQueue& queue() { return queue_; }
  // Applies the queued events as this frame's input; dt is the frame's unscaled delta.
  void apply(float unscaledDt);

  const std::vector<Touch>& touches() const { return touches_; }
  Vector3 mousePosition() const;
  bool mouseButton(int button) const { return valid(button) && held_[button]; }
  bool mouseButtonDown(int button) const { return valid(button) && held_[button] && !heldBefore_[button]; }
  bool mouseButtonUp(int button) const { return valid(button) && !held_[button] && heldBefore_[button]; }
  bool key(KeyCode k) const { return keysHeld_.contains(k); }
  bool keyDown(KeyCode k) const { return keysDown_.contains(k); }
  bool keyUp(KeyCode k) const { return keysUp_.contains(k); }
  bool anyKey() const;
  bool anyKeyDown() const;
  // "Horizontal" = (D|Right) - (A|Left), "Vertical" = (W|Up) - (S|Down): -1, 0 or 1 raw; the smoothed
  // value moves towards the raw one at 3 per unscaled second and snaps through 0 on reversal.
  // "Mouse ScrollWheel" is the frame's scroll y in both. Unknown names: nullopt.
  std::optional<float> axisRaw(std::string_view name) const;
  std::optional<float> axis(std::string_view name) const;
  Vector2 scrollDelta() const { return scroll_; }
  // The text typed this frame, UTF-8, in the order it came.
  const std::string& typedText() const { return typed_; }

 private:
  struct TrackedTouch {
    Touch touch;
    Vector2 lastFramePosition;
    bool fresh = false;                         // began this frame
    TouchPhase pendingEnd = TouchPhase::Began;  // Began: none; an end that waits for the next frame
    Vector2 pendingEndPosition;
  };
  static bool valid(int button) { return button >= 0 && button < kMouseButtons; }
  static bool ending(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
  TrackedTouch* liveTouch(int finger);
  void beginFrame();
  void applyEvent(const InputEvent& e);
  void endTouch(int finger, TouchPhase how, const Vector2* at);
  void settleTouches(float unscaledDt);
  void settleButtons();
  void settleAxes(float unscaledDt);
  float rawHorizontal() const;
  float rawVertical() const;

  InputQueue queue_;
  std::vector<TrackedTouch> tracked_;
  std::vector<Touch> touches_;
  Vector2 mouse_;
  bool ownButtons_[kMouseButtons] = {};
  bool held_[kMouseButtons] = {};
  bool heldBefore_[kMouseButtons] = {};
  std::vector<int> deferredButtonUps_;
  std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
  std::vector<KeyCode> deferredKeyUps_;
  Vector2 scroll_;
  std::string typed_;
  float smoothHorizontal_ = 0.f;
  float smoothVertical_ = 0.f;
};

}  // namespace engine
