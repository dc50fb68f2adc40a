/*
 * Does float arithmetic on x/y/z triples passed by value, from plain component sums to angles and
 * projections. Comparisons of length work on squared lengths where they can, and a square root is
 * taken once a real length is needed. Operations that divide by a length they computed first test
 * for a zero or tiny one, while the plain / operators leave the divisor to the caller. The longer
 * functions are defined below the struct because they use the free operators declared after it.
 */
#pragma once
// Three-component float vector. Equality is approximate (squared distance below ~1e-10).
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Compared with a squared distance, so two vectors count as equal when they lie less than about
  // 1e-5 apart.
  static constexpr float kEqualSqrDistance = 9.99999944e-11f;
  static constexpr float kNormalizeEpsilon = 1e-5f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  // Throws std::out_of_range outside 0..2, like the original indexer.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
  }
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return math::sqrt(sqrMagnitude()); }
  // A vector no longer than kNormalizeEpsilon has no usable direction and gives zero, so callers
  // can't count on a unit-length result.
  Vector3 normalized() const {
    const float length = magnitude();
    return length > kNormalizeEpsilon ? Vector3(x / length, y / length, z / length) : zero();
  }
  void normalize() { *this = normalized(); }
  void set(float newX, float newY, float newZ) { x = newX, y = newY, z = newZ; }

  constexpr Vector3& operator+=(Vector3 o) { return x += o.x, y += o.y, z += o.z, *this; }
  constexpr Vector3& operator-=(Vector3 o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
  constexpr Vector3& operator*=(float d) { return x *= d, y *= d, z *= d, *this; }
  constexpr Vector3& operator/=(float d) { return x /= d, y /= d, z /= d, *this; }

  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Perpendicular to both inputs, and the order sets the sign: right() x up() is (0, 0, 1), which
  // is forward(), while up() x right() is back().
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude(); }
  // t may lie outside 0..1 and then runs past the ends: from x = 2 to x = 6, t = 0.25 gives 3 and
  // t = 1.5 gives 8. lerp() clamps t first and so stays between them.
  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return lerpUnclamped(a, b, math::clamp01(t));
  }
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 min(Vector3 a, Vector3 b) {
    return {math::min(a.x, b.x), math::min(a.y, b.y), math::min(a.z, b.z)};
  }
  static constexpr Vector3 max(Vector3 a, Vector3 b) {
    return {math::max(a.x, b.x), math::max(a.y, b.y), math::max(a.z, b.z)};
  }
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float angle(Vector3 from, Vector3 to);
  // Unsigned angle signed by which side of `axis` the turn from `from` to `to` lies.
  static float signedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 clampMagnitude(Vector3 v, float maxLength);
  static Vector3 project(Vector3 v, Vector3 onNormal);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 a) {
  return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(Vector3 a, float d) {
  return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, Vector3 a) {
  return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(Vector3 a, float d) {
  return {a.x / d, a.y / d, a.z / d};
}
// The tolerance makes this unfit for hashing or ordering, since a == b and b == c don't imply a ==
// c. An x difference of 5e-6 squares to 2.5e-11 and is equal; 2e-5 squares to 4e-10 and is not. A
// NaN component makes a vector unequal even to itself.
constexpr bool operator==(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < Vector3::kEqualSqrDistance;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
  return !(a == b);
}

constexpr Vector3 toVector3(Vector2 v, float z = 0.0f) {
  return {v.x, v.y, z};
}
constexpr Vector2 toVector2(Vector3 v) {
  return {v.x, v.y};
}

inline Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  // The zero test keeps the division below from being 0 / 0. The sign test is needed because
  // squaring hides it: a negative step must not count as reaching the target, it moves away from
  // it.
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  // Unit direction times step: from the origin towards (10, 0, 0) with step 3, delta / 10 * 3
  // gives (3, 0, 0).
  return current + delta / math::sqrt(sqrDistance) * maxDistanceDelta;
}

inline float Vector3::angle(Vector3 from, Vector3 to) {
  const float denominator = math::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1 for parallel vectors, where acos has no result,
  // hence the clamp. For right() and up() the ratio is 0 and the angle 90.
  return math::acos(math::clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * math::Rad2Deg;
}

// With axis = forward(), right() to up() has a cross product along the axis and gives +90;
// swapping the two gives -90.
inline float Vector3::signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return angle(from, to) * math::sign(dot(axis, cross(from, to)));
}

inline Vector3 Vector3::clampMagnitude(Vector3 v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return v;
  // (3, 4, 0) with a limit of 2 has squared length 25 > 4, so it becomes (3, 4, 0) / 5 * 2 = (1.2,
  // 1.6, 0).
  return v / math::sqrt(sqrLength) * maxLength;
}

inline Vector3 Vector3::project(Vector3 v, Vector3 onNormal) {
  const float sqrLength = dot(onNormal, onNormal);
  if (sqrLength < math::Epsilon) return zero();
  // Dividing by the squared length means onNormal needn't be a unit vector: (2, 3, 0) onto (4, 0,
  // 0) is (4, 0, 0) * (8 / 16) = (2, 0, 0).
  return onNormal * (dot(v, onNormal) / sqrLength);
}

}  // namespace engine
