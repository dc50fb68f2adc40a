/*
 * Does float arithmetic on x/y/z/w quadruples passed by value. The fourth component is treated
 * like the other three: it counts in lengths, dot products, angles and equality, and no operation
 * divides by it. The conversions near the end join this type to the two- and three-component
 * vectors, filling added components with 0 unless a w is given and dropping surplus ones.
 */
#pragma once
// Four-component float vector. Equality is approximate (squared distance below ~1e-10).
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr float kEqualSqrDistance = 9.99999944e-11f;
  static constexpr float kNormalizeEpsilon = 1e-5f;

  constexpr Vector4() = default;
  // z and w may be left out and are then 0, so Vector4(1, 2) is (1, 2, 0, 0).
  constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Vector4 up() { return {0.0f, 1.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 down() { return {0.0f, -1.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 left() { return {-1.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 right() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

  // Throws std::out_of_range outside 0..3, like the original indexer.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      case 3:
        return w;
      default:
        throw std::out_of_range("Invalid Vector4 index!");
    }
  }
  // Goes through the mutable indexer to share its range check; returning by value keeps a const
  // vector from being changed through the result.
  float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return math::sqrt(sqrMagnitude()); }
  // w takes part in the length: (2, 2, 2, 2) has length sqrt(16) = 4 and becomes 0.5 in each
  // component. At or below kNormalizeEpsilon the result is zero instead of a division by almost
  // nothing.
  Vector4 normalized() const {
    const float length = magnitude();
    return length > kNormalizeEpsilon ? Vector4(x / length, y / length, z / length, w / length) : zero();
  }
  void normalize() { *this = normalized(); }

  constexpr Vector4& operator+=(Vector4 o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
  constexpr Vector4& operator-=(Vector4 o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
  constexpr Vector4& operator*=(float d) { return x *= d, y *= d, z *= d, w *= d, *this; }
  constexpr Vector4& operator/=(float d) { return x /= d, y /= d, z /= d, w /= d, *this; }

  static constexpr float dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float distance(Vector4 a, Vector4 b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  static constexpr Vector4 lerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  // Clamping t keeps the result between a and b; use lerpUnclamped to extrapolate.
  static constexpr Vector4 lerp(Vector4 a, Vector4 b, float t) {
    return lerpUnclamped(a, b, math::clamp01(t));
  }
  static constexpr Vector4 scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // Taken per component, so the result can be neither input: (1, 5, 0, 0) and (3, 2, 0, 0) give
  // (1, 2, 0, 0). max() works the same way.
  static constexpr Vector4 min(Vector4 a, Vector4 b) {
    return {math::min(a.x, b.x), math::min(a.y, b.y), math::min(a.z, b.z), math::min(a.w, b.w)};
  }
  static constexpr Vector4 max(Vector4 a, Vector4 b) {
    return {math::max(a.x, b.x), math::max(a.y, b.y), math::max(a.z, b.z), math::max(a.w, b.w)};
  }
  static Vector4 moveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float angle(Vector4 from, Vector4 to);
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
  return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float d) {
  return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, Vector4 a) {
  return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(Vector4 a, float d) {
  return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// Differences add up over the four components: 6e-6 in one squares to 3.6e-11 and still counts as
// equal, but the same in all four sums to 1.44e-10 and doesn't.
constexpr bool operator==(Vector4 a, Vector4 b) {
  return (a - b).sqrMagnitude() < Vector4::kEqualSqrDistance;
}
constexpr bool operator!=(Vector4 a, Vector4 b) {
  return !(a == b);
}

// w defaults to 0. Pass 1 when the result is a point that a 4x4 matrix should also translate.
constexpr Vector4 toVector4(Vector3 v, float w = 0.0f) {
  return {v.x, v.y, v.z, w};
}
constexpr Vector4 toVector4(Vector2 v) {
  return {v.x, v.y, 0.0f, 0.0f};
}
// Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6). A caller that needs a
// perspective divide has to do it first.
constexpr Vector3 toVector3(Vector4 v) {
  return {v.x, v.y, v.z};
}
constexpr Vector2 toVector2(Vector4 v) {
  return {v.x, v.y};
}

inline Vector4 Vector4::moveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  const Vector4 delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  // Lands exactly on the target once it is within reach, so repeated calls don't overshoot and
  // swing around it. A negative step skips this test and moves away.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  // From zero towards (2, 2, 2, 2) the distance is 4, so a step of 1 adds 2 / 4 * 1 = 0.5 to each
  // component.
  return current + delta / math::sqrt(sqrDistance) * maxDistanceDelta;
}

// w alone can separate two vectors: (1, 0, 0, 1) and (1, 0, 0, -1) have dot product 1 - 1 = 0 and
// are 90 degrees apart.
inline float Vector4::angle(Vector4 from, Vector4 to) {
  const float denominator = math::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // The clamp absorbs rounding that would take the ratio outside acos's range of -1..1 and yield
  // NaN.
  return math::acos(math::clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * math::Rad2Deg;
}

}  // namespace engine
