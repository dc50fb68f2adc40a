#pragma once
// Two-component float vector. Equality is approximate (squared distance below ~1e-10).
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr float kEqualSqrDistance = 9.99999944e-11f;
  static constexpr float kNormalizeEpsilon = 1e-5f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Throws std::out_of_range outside 0..1, like the original indexer.
  float& operator[](int index) {
    switch (index) {
      case 0:
        return x;
      case 1:
        return y;
      default:
        throw std::out_of_range("Invalid Vector2 index!");
    }
  }
  float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return math::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    const float length = magnitude();
    return length > kNormalizeEpsilon ? Vector2(x / length, y / length) : zero();
  }
  void normalize() { *this = normalized(); }
  void set(float newX, float newY) { x = newX, y = newY; }

  constexpr Vector2& operator+=(Vector2 o) { return x += o.x, y += o.y, *this; }
  constexpr Vector2& operator-=(Vector2 o) { return x -= o.x, y -= o.y, *this; }
  constexpr Vector2& operator*=(float d) { return x *= d, y *= d, *this; }
  constexpr Vector2& operator/=(float d) { return x /= d, y /= d, *this; }

  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) {
    return lerpUnclamped(a, b, math::clamp01(t));
  }
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 min(Vector2 a, Vector2 b) { return {math::min(a.x, b.x), math::min(a.y, b.y)}; }
  static constexpr Vector2 max(Vector2 a, Vector2 b) { return {math::max(a.x, b.x), math::max(a.y, b.y)}; }
  static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float angle(Vector2 from, Vector2 to);
  // Angle in degrees, positive counterclockwise from `from` to `to`.
  static float signedAngle(Vector2 from, Vector2 to);
  static Vector2 clampMagnitude(Vector2 v, float maxLength);
  static constexpr Vector2 perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 a) {
  return {-a.x, -a.y};
}
constexpr Vector2 operator*(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(Vector2 a, Vector2 b) {
  return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(Vector2 a, float d) {
  return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, Vector2 a) {
  return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(Vector2 a, float d) {
  return {a.x / d, a.y / d};
}
constexpr bool operator==(Vector2 a, Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < Vector2::kEqualSqrDistance;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
  return !(a == b);
}

inline Vector2 Vector2::moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  const Vector2 delta = target - current;
  const float sqrDistance = delta.sqrMagnitude();
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
    return target;
  return current + delta / math::sqrt(sqrDistance) * maxDistanceDelta;
}

inline float Vector2::angle(Vector2 from, Vector2 to) {
  const float denominator = math::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  return math::acos(math::clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * math::Rad2Deg;
}

inline float Vector2::signedAngle(Vector2 from, Vector2 to) {
  return angle(from, to) * math::sign(from.x * to.y - from.y * to.x);
}

inline Vector2 Vector2::clampMagnitude(Vector2 v, float maxLength) {
  const float sqrLength = v.sqrMagnitude();
  if (sqrLength <= maxLength * maxLength) return v;
  return v / math::sqrt(sqrLength) * maxLength;
}

}  // namespace engine
