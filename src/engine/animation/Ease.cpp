/*
 * Computes easing curves as plain functions of progress, with no state between calls. evaluateEase
 * picks the formula by enum value; short ones are written in place, and the power, elastic and
 * bounce families go through helpers. In-out curves are built from two halves that meet at 0.5,
 * and several curves handle the ends separately because their formulas miss 0 or 1 there.
 */
#include "engine/animation/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.f;

// Four parabolas of equal steepness, joined where they touch 1. Since k is d squared, the first
// reaches 1 at t = 1/d, about 0.364. The next one is centred on 1.5/d, where it dips to 0.75, and
// half its width adds k * (0.5/d)^2 = 0.25, back to 1. The later dips are 0.9375 and 0.984375, so
// k, d, the centres and the offsets must change together.
float outBounce(float t) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return k * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

float inBounce(float t) {
  // The out curve turned by half a turn, so the small bounces come first.
  return 1.f - outBounce(1.f - t);
}

// Amplitude 1, so the phase shift is a quarter period.
float inElastic(float t, float period) {
  // The ends are fixed by hand because the wave does not vanish there: with a period of 0.3 the
  // formula gives about -0.0005 at t = 0.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  const float s = period / 4.f;
  t -= 1.f;
  return -(std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period));
}

float outElastic(float t, float period) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  const float s = period / 4.f;
  return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

// The in-out curve stretches the period by half, as the usual formulation does.
float inOutElastic(float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  const float period = kElasticPeriod * 1.5f;
  const float s = period / 4.f;
  // Progress now runs from -1 to 1. At 0 the sine is -1, so both branches give 0.5 and the halves
  // join.
  t = t * 2.f - 1.f;
  if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * 2.f * kPi / period);
  return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * kPi / period) * 0.5f + 1.f;
}

// The factor 2^(power - 1) makes the first half end at 0.5: for power 2, 2 * 0.25. The second half
// mirrors it, so 0.25 gives 0.125 and 0.75 gives 0.875.
float inOutPower(float t, int power) {
  if (t < 0.5f) return std::pow(2.f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power));
  return 1.f - std::pow(-2.f * t + 2.f, static_cast<float>(power)) / 2.f;
}

float outPower(float t, int power) {
  return 1.f - std::pow(1.f - t, static_cast<float>(power));
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2.f);
    case Ease::InOutQuad:
      return inOutPower(t, 2);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return outPower(t, 3);
    case Ease::InOutCubic:
      return inOutPower(t, 3);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return outPower(t, 4);
    case Ease::InOutQuart:
      return inOutPower(t, 4);
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return outPower(t, 5);
    case Ease::InOutQuint:
      return inOutPower(t, 5);
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0.
      return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo:
      return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t <= 0.f) return 0.f;
      if (t >= 1.f) return 1.f;
      if (t < 0.5f) return 0.5f * std::pow(2.f, 10.f * (2.f * t - 1.f));
      return 0.5f * (2.f - std::pow(2.f, -10.f * (2.f * t - 1.f)));
    case Ease::InCirc:
      // The clamp keeps the square root from returning NaN when t lies slightly outside the range.
      return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1.f - std::sqrt(std::max(0.f, 1.f - 4.f * t * t)));
      return 0.5f * (std::sqrt(std::max(0.f, 1.f - (2.f * t - 2.f) * (2.f * t - 2.f))) + 1.f);
    case Ease::InElastic:
      return inElastic(t, kElasticPeriod);
    case Ease::OutElastic:
      return outElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      return inOutElastic(t);
    case Ease::InBack: {
      constexpr float s = kBackOvershoot;
      // Negative while t is below s / (s + 1), about 0.63; at 0.5 the result is about -0.088.
      return t * t * ((s + 1.f) * t - s);
    }
    case Ease::OutBack: {
      constexpr float s = kBackOvershoot;
      const float u = t - 1.f;
      return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
      constexpr float s = kBackOvershoot * 1.525f;
      float u = t * 2.f;
      // At u = 1 the overshoot terms cancel and leave 0.5, which is also where the second half
      // starts, at u = -1 after the shift.
      if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
      u -= 2.f;
      return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
    }
    case Ease::InBounce:
      return inBounce(t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return inBounce(t * 2.f) * 0.5f;
      return outBounce(t * 2.f - 1.f) * 0.5f + 0.5f;
  }
  // Each enumerator returns above, so this linear fallback serves only values cast from outside
  // the enum.
  return t;
}

}  // namespace engine
