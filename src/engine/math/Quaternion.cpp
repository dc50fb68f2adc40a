#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Degrees into [0, 360) with the wrap done before the float rounding, so -1e-9 becomes 0, never 360.
float normalizeDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  float result = static_cast<float>(degrees);
  if (result >= 360.0f || result == 0.0f) result = 0.0f;  // also turns -0 into +0
  return result;
}

Quaternion fromRotationColumns(Vector3 right, Vector3 up, Vector3 forward) {
  // Columns of a proper rotation matrix; the largest-diagonal branch keeps the division well conditioned.
  const double m00 = static_cast<double>(right.x), m10 = static_cast<double>(right.y),
               m20 = static_cast<double>(right.z);
  const double m01 = static_cast<double>(up.x), m11 = static_cast<double>(up.y),
               m21 = static_cast<double>(up.z);
  const double m02 = static_cast<double>(forward.x), m12 = static_cast<double>(forward.y),
               m22 = static_cast<double>(forward.z);
  const double trace = m00 + m11 + m22;
  double qx, qy, qz, qw;
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    qw = 0.25 * s, qx = (m21 - m12) / s, qy = (m02 - m20) / s, qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s, qx = 0.25 * s, qy = (m01 + m10) / s, qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s, qx = (m01 + m10) / s, qy = 0.25 * s, qz = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s, qx = (m02 + m20) / s, qy = (m12 + m21) / s, qz = 0.25 * s;
  }
  return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                    static_cast<float>(qw))
      .normalized();
}

}  // namespace

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

Quaternion Quaternion::euler(float xDegrees, float yDegrees, float zDegrees) {
  const float hx = xDegrees * math::Deg2Rad * 0.5f;
  const float hy = yDegrees * math::Deg2Rad * 0.5f;
  const float hz = zDegrees * math::Deg2Rad * 0.5f;
  const Quaternion qx(math::sin(hx), 0.0f, 0.0f, math::cos(hx));
  const Quaternion qy(0.0f, math::sin(hy), 0.0f, math::cos(hy));
  const Quaternion qz(0.0f, 0.0f, math::sin(hz), math::cos(hz));
  // Products with the zero parts are exact, so a single-axis rotation keeps its sine and cosine bit for bit.
  return qy * qx * qz;
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  if (unit.sqrMagnitude() == 0.0f) return identity();
  const float half = degrees * math::Deg2Rad * 0.5f;
  const float s = math::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, math::cos(half)};
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  const float cosine = Vector3::dot(a, b);
  if (cosine >= 1.0f - 1e-6f) return identity();
  if (cosine <= -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any perpendicular axis; prefer one in the screen plane's normal.
    Vector3 axis = Vector3::cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
    axis = axis.normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 axis = Vector3::cross(a, b);
  return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).normalized();
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  const Vector3 r = Vector3::cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f) return fromToRotation(Vector3::forward(), f);  // up parallel to forward
  return fromRotationColumns(r, Vector3::cross(f, r), f);
}

Quaternion Quaternion::inverse(Quaternion q) {
  const float n = dot(q, q);
  if (n == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  return slerpUnclamped(a, b, math::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
  double cosine = static_cast<double>(dot(a, b));
  double sign = 1.0;
  if (cosine < 0.0) cosine = -cosine, sign = -1.0;  // take the short way round
  // Weighed in double, rounded to float once per component.
  const double td = static_cast<double>(t);
  double wa, wb;
  if (cosine > 0.9995) {
    wa = 1.0 - td, wb = td;  // nearly equal: a normalised lerp avoids dividing by sin(~0)
  } else {
    const double theta = std::acos(cosine);
    const double s = std::sin(theta);
    wa = std::sin((1.0 - td) * theta) / s, wb = std::sin(td * theta) / s;
  }
  wb *= sign;
  auto mix = [wa, wb](float from, float to) {
    return static_cast<float>(wa * static_cast<double>(from) + wb * static_cast<double>(to));
  };
  return Quaternion(mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z), mix(a.w, b.w)).normalized();
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float total = angle(from, to);
  if (total == 0.0f) return to;
  return slerpUnclamped(from, to, math::min(1.0f, maxDegreesDelta / total));
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  const float d = math::min(math::abs(dot(a, b)), 1.0f);
  return d > kEqualDot ? 0.0f : math::acos(d) * 2.0f * math::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
  const float length = math::sqrt(dot(*this, *this));
  if (length < math::Epsilon * 8.0f || !std::isfinite(length)) return identity();
  return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::eulerAngles() const {
  if (x == 0.0f && y == 0.0f) {
    return {0.0f, 0.0f,
            normalizeDegrees(2.0 * std::atan2(static_cast<double>(z), static_cast<double>(w)) * kRadToDeg)};
  }
  double qx = static_cast<double>(x), qy = static_cast<double>(y), qz = static_cast<double>(z),
         qw = static_cast<double>(w);
  const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (n == 0.0 || !std::isfinite(n)) return Vector3::zero();
  qx /= n, qy /= n, qz /= n, qw /= n;
  // Matrix entries of Ry·Rx·Rz: m12 = -sin x, (m02, m22) ~ (sin y, cos y), (m10, m11) ~ (sin z, cos z).
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double sinX = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  if (std::fabs(sinX) < 0.9999999) {
    ex = std::asin(sinX);
    ey = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
    ez = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
  } else {
    // Looking straight up or down: y and z turn about the same axis, so fold everything into y.
    ex = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
    ey = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
    ez = 0.0;
  }
  return {normalizeDegrees(ex * kRadToDeg), normalizeDegrees(ey * kRadToDeg),
          normalizeDegrees(ez * kRadToDeg)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = normalized();
  const double s = std::sqrt(std::max(0.0, 1.0 - static_cast<double>(q.w) * static_cast<double>(q.w)));
  degrees = static_cast<float>(2.0 * std::acos(std::clamp(static_cast<double>(q.w), -1.0, 1.0)) * kRadToDeg);
  if (s < 1e-6) {
    axis = Vector3::right();
    return;
  }
  axis = Vector3(static_cast<float>(static_cast<double>(q.x) / s),
                 static_cast<float>(static_cast<double>(q.y) / s),
                 static_cast<float>(static_cast<double>(q.z) / s));
}

}  // namespace engine
