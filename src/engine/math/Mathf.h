#pragma once
// Scalar maths in single precision. Transcendental functions compute in double and round to float, so
// results match the behaviour the game's numbers were tuned against; rounding is half to even.
#include <cmath>
#include <limits>

#include "engine/core/Cast.h"

namespace engine::math {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
inline constexpr float Epsilon = 1.401298e-45f;  // smallest positive subnormal
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float sin(float f) {
  return static_cast<float>(std::sin(static_cast<double>(f)));
}
inline float cos(float f) {
  return static_cast<float>(std::cos(static_cast<double>(f)));
}
inline float tan(float f) {
  return static_cast<float>(std::tan(static_cast<double>(f)));
}
inline float asin(float f) {
  return static_cast<float>(std::asin(static_cast<double>(f)));
}
inline float acos(float f) {
  return static_cast<float>(std::acos(static_cast<double>(f)));
}
inline float atan(float f) {
  return static_cast<float>(std::atan(static_cast<double>(f)));
}
inline float atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float pow(float f, float p) {
  return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
inline float log(float f) {
  return static_cast<float>(std::log(static_cast<double>(f)));
}
inline float log(float f, float base) {
  return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(base)));
}
inline float log10(float f) {
  return static_cast<float>(std::log10(static_cast<double>(f)));
}
inline float exp(float f) {
  return static_cast<float>(std::exp(static_cast<double>(f)));
}
inline float sqrt(float f) {
  return std::sqrt(f);
}
inline float abs(float f) {
  return std::fabs(f);
}
inline int abs(int value) {
  return value < 0 ? -value : value;
}  // wraps for INT_MIN like the original

constexpr float min(float a, float b) {
  return a < b ? a : b;
}
constexpr float max(float a, float b) {
  return a > b ? a : b;
}
constexpr int min(int a, int b) {
  return a < b ? a : b;
}
constexpr int max(int a, int b) {
  return a > b ? a : b;
}

inline float floor(float f) {
  return std::floor(f);
}
inline float ceil(float f) {
  return std::ceil(f);
}
inline float round(float f) {
  return std::nearbyint(f);
}  // half to even in the default rounding mode
inline int floorToInt(float f) {
  return truncToInt32(std::floor(f));
}
inline int ceilToInt(float f) {
  return truncToInt32(std::ceil(f));
}
inline int roundToInt(float f) {
  return truncToInt32(std::nearbyint(f));
}

// 1 for zero and positive values (negative zero included), -1 otherwise.
constexpr float sign(float f) {
  return f >= 0.0f ? 1.0f : -1.0f;
}

constexpr float clamp(float value, float minValue, float maxValue) {
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}
constexpr int clamp(int value, int minValue, int maxValue) {
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}
constexpr float clamp01(float value) {
  return clamp(value, 0.0f, 1.0f);
}

constexpr float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
constexpr float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
constexpr float inverseLerp(float a, float b, float value) {
  return a != b ? clamp01((value - a) / (b - a)) : 0.0f;
}

// Wraps t into [0, length]; negative t wraps from the top (-1 in 3 is 2).
inline float repeat(float t, float length) {
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Bounces t between 0 and length.
inline float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
inline float lerpAngle(float a, float b, float t) {
  return a + deltaAngle(a, b) * clamp01(t);
}

inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}
inline float moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}

inline bool approximately(float a, float b) {
  return std::fabs(b - a) < max(1e-6f * max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Critically damped spring towards target; velocity is carried between calls by the caller.
// The frame delta is explicit since the maths layer knows no clock.
float smoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);

}  // namespace engine::math
