#pragma once
// Unit quaternion rotations. Euler angles are degrees applied z first, then x, then y (rotation = Ry·Rx·Rz).
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  // Two rotations whose dot product exceeds this are treated as the same.
  static constexpr float kEqualDot = 0.999999f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static Quaternion euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
  // Identity for a zero axis.
  static Quaternion angleAxis(float degrees, Vector3 axis);
  // Shortest rotation taking direction `from` onto `to`; identity if either is zero.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  // Rotation whose forward is `forward` and whose up leans towards `up`; identity for a zero forward.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion inverse(Quaternion q);
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  // Angle in degrees between two rotations.
  static float angle(Quaternion a, Quaternion b);
  static constexpr float dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }

  // Each component in [0, 360).
  Vector3 eulerAngles() const;
  // Identity for a (nearly) zero quaternion.
  Quaternion normalized() const;
  void toAngleAxis(float& degrees, Vector3& axis) const;
};

Quaternion operator*(Quaternion a, Quaternion b);
Vector3 operator*(Quaternion q, Vector3 v);
inline bool operator==(Quaternion a, Quaternion b) {
  return Quaternion::dot(a, b) > Quaternion::kEqualDot;
}
inline bool operator!=(Quaternion a, Quaternion b) {
  return !(a == b);
}

}  // namespace engine
