#pragma once
// 4x4 float matrix stored column-major: element (row, column) lives at m[column * 4 + row].
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }
  // Translation · rotation · scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 translate(Vector3 position) {
    return TRS(position, Quaternion::identity(), Vector3::one());
  }
  static Matrix4x4 rotate(Quaternion rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }
  static Matrix4x4 scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }

  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  constexpr Vector4 getColumn(int column) const {
    return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
  }
  constexpr Vector4 getRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
  void setColumn(int column, Vector4 v);
  void setRow(int row, Vector4 v);

  // Affine transform of a point (the bottom row is taken as 0 0 0 1).
  Vector3 multiplyPoint3x4(Vector3 point) const;
  // Full projective transform of a point, divided by the resulting w.
  Vector3 multiplyPoint(Vector3 point) const;
  // Rotation and scale only: no translation.
  Vector3 multiplyVector(Vector3 vector) const;

  float determinant() const;
  // The zero matrix when the matrix is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  bool isIdentity() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);  // exact, element by element
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
  return !(a == b);
}

}  // namespace engine
