/*
 * Supplies the plugins that a ValueTween drives. capture() has to run before apply(): it reads the
 * target once and, with isFrom and relative, settles where the motion starts and ends. Each
 * apply() then works out the value from that stored state and writes it, so changes made to the
 * property by other code meanwhile are overwritten.
 */
#pragma once
// How value tweens read and write their targets: a getter/setter pair, Euler or quaternion
// rotations and a waypoint path.
#include <functional>
#include <vector>

#include "engine/animation/detail/TweenCore.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

inline float snapValue(float v) {
  return math::round(v);
}
inline Vector2 snapValue(Vector2 v) {
  return {math::round(v.x), math::round(v.y)};
}
inline Vector3 snapValue(Vector3 v) {
  return {math::round(v.x), math::round(v.y), math::round(v.z)};
}
inline Vector4 snapValue(Vector4 v) {
  return {math::round(v.x), math::round(v.y), math::round(v.z), math::round(v.w)};
}
// Rounds each channel to a whole number, so a channel moving between 0 and 1 jumps from one to the
// other.
inline Color snapValue(Color c) {
  return {math::round(c.r), math::round(c.g), math::round(c.b), math::round(c.a)};
}

template <class V>
class PropertyPlugin final : public TweenPlugin {
 public:
  PropertyPlugin(std::function<V()> get, std::function<void(V)> set, V value)
      : get_(std::move(get)), set_(std::move(set)), value_(value) {}

  void capture(bool isFrom, bool relative) override {
    const V current = get_();
    // With a current value of 10, value_ 5 and relative set, the tween runs from 10 to 15; isFrom
    // swaps the ends, giving start_ 15 and change_ -5.
    V end = relative ? current + value_ : value_;
    if (isFrom) {
      start_ = end;
      end = current;
    } else {
      start_ = current;
    }
    change_ = end - start_;
  }
  void apply(float eased, int increments, bool snap) override {
    // start_ 10, change_ 5, eased 0.5 and 2 increments give 10 + 5 * 2.5 = 22.5. Snapping rounds
    // only what is written, so no rounding carries into later steps.
    V v = start_ + change_ * (eased + static_cast<float>(increments));
    set_(snap ? snapValue(v) : v);
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V value_;
  V start_{};
  V change_{};
};

class RotationPlugin final : public TweenPlugin {
 public:
  RotationPlugin(Transform& t, Vector3 euler, RotateMode mode, bool local)
      : transform_(&t), euler_(euler), mode_(mode), local_(local) {}

  void capture(bool isFrom, bool relative) override;
  void apply(float eased, int increments, bool snap) override;

 private:
  Quaternion read() const;
  void write(Quaternion q) const;

  Handle<Transform> transform_;
  Vector3 euler_;
  RotateMode mode_;
  bool local_;
  // Which of these capture() fills depends on mode_: both quaternions for Fast, both Euler vectors
  // for FullTurn, and startQ_ with changeEuler_ for the axis modes.
  Quaternion startQ_ = Quaternion::identity();
  Quaternion endQ_ = Quaternion::identity();
  Vector3 startEuler_;
  Vector3 changeEuler_;
};

// Constant speed along straight segments from the local position where it starts.
class PathPlugin final : public TweenPlugin {
 public:
  PathPlugin(Transform& t, std::vector<Vector3> points) : transform_(&t), points_(std::move(points)) {}

  void capture(bool isFrom, bool relative) override;
  void apply(float eased, int increments, bool snap) override;

 private:
  Vector3 pointAt(float distance) const;

  Handle<Transform> transform_;
  std::vector<Vector3> points_;
  // Rebuilt by each capture: the position at that moment followed by points_, reversed when isFrom
  // is set.
  std::vector<Vector3> path_;
  std::vector<float> cumulative_;  // distance from the path's start to each point
};

}  // namespace engine::detail
