/*
 * Checks the scalar math helpers against tables of inputs and expected results, with most weight
 * on the edges: ties, negative inputs, values outside the int range, NaN, empty ranges and zero
 * time steps. Exact comparison is used where the result must match bit for bit, and a tolerance
 * where rounding is acceptable. Only the damping tests carry state from call to call, through a
 * velocity variable that the function updates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace {

namespace math = engine::math;

// Ties go to the even neighbour on both sides of zero, while the floats just beside 2.5 round to
// their nearest integer. Input too large for an int saturates, so 1e10 gives the maximum, and NaN
// gives 0.
TEST(Mathf, RoundToIntIsHalfToEven) {
  const struct {
    float in;
    int out;
  } cases[] = {{0.5f, 0},
               {1.5f, 2},
               {2.5f, 2},
               {-0.5f, 0},
               {-1.5f, -2},
               {-2.5f, -2},
               {2.4999998f, 2},
               {2.5000002f, 3},
               {1e10f, std::numeric_limits<int>::max()},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(math::roundToInt(c.in), c.out);
  }
  EXPECT_EQ(math::round(2.5f), 2.0f);
  EXPECT_EQ(math::round(3.5f), 4.0f);
}

TEST(Mathf, FloorAndCeilToIntOnNegativesAndOverflow) {
  EXPECT_EQ(math::floorToInt(-0.5f), -1);
  EXPECT_EQ(math::ceilToInt(-0.5f), 0);
  EXPECT_EQ(math::floorToInt(2.9999993f), 2);
  EXPECT_EQ(math::ceilToInt(2.0000002f), 3);
  // Infinities saturate at the int limits; a plain cast of such a value to int would be undefined
  // behaviour.
  EXPECT_EQ(math::floorToInt(-math::Infinity), std::numeric_limits<int>::min());
  EXPECT_EQ(math::ceilToInt(math::Infinity), std::numeric_limits<int>::max());
}

// Repeat wraps into [0, length), so t = 3 with length 3 gives 0, while pingPong reaches the length
// itself and gives 3. For t = -4 and length 3, pingPong can be traced through a period of 6: -4
// wraps to 2, and 3 - |2 - 3| = 2.
TEST(Mathf, RepeatAndPingPongWrapNegatives) {
  const struct {
    float t, length, repeat, pingPong;
  } cases[] = {
      {0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 1.0f},     {3.0f, 3.0f, 0.0f, 3.0f},
      {4.0f, 3.0f, 1.0f, 2.0f}, {-1.0f, 3.0f, 2.0f, 1.0f},    {-4.0f, 3.0f, 2.0f, 2.0f},
      {7.5f, 3.0f, 1.5f, 1.5f}, {-0.25f, 1.0f, 0.75f, 0.25f}, {5.0f, 2.0f, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
    EXPECT_FLOAT_EQ(math::repeat(c.t, c.length), c.repeat);
    EXPECT_FLOAT_EQ(math::pingPong(c.t, c.length), c.pingPong);
  }
}

// The result lies in (-180, 180]: a half turn is positive in either direction, so 180 -> 0 gives
// 180 and not -180. From 1080 to -90 the difference is -1170, which wraps to 270 and then becomes
// -90.
TEST(Mathf, DeltaAngleIsShortestSignedTurn) {
  const struct {
    float current, target, delta;
  } cases[] = {
      {0.0f, 90.0f, 90.0f},    {90.0f, 0.0f, -90.0f},   {350.0f, 10.0f, 20.0f},
      {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},  {180.0f, 0.0f, 180.0f},
      {0.0f, 190.0f, -170.0f}, {-720.0f, 30.0f, 30.0f}, {1080.0f, -90.0f, -90.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    EXPECT_FLOAT_EQ(math::deltaAngle(c.current, c.target), c.delta);
  }
}

TEST(Mathf, ClampLerpAndInverseLerp) {
  EXPECT_EQ(math::clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(math::clamp(-5, 0, 3), 0);
  EXPECT_EQ(math::lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(math::lerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(math::inverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(math::inverseLerp(2.0f, 4.0f, 10.0f), 1.0f);
  EXPECT_EQ(math::inverseLerp(2.0f, 2.0f, 2.0f), 0.0f) << "an empty range must not divide by zero";
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(math::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(math::moveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(math::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  // The short way from 350 to 10 is +20 through zero, so a step of 5 goes up to 355 and not down.
  EXPECT_EQ(math::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
  const struct {
    float from, to, smoothTime, maxSpeed;
  } cases[] = {{0.0f, 10.0f, 0.3f, math::Infinity},
               {10.0f, -5.0f, 0.1f, math::Infinity},
               {0.0f, 100.0f, 0.5f, 20.0f},
               {3.0f, 3.0f, 0.2f, math::Infinity}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    float value = c.from;
    float velocity = 0.0f;
    const float dt = 1.0f / 60.0f;
    // Runs 20 simulated seconds. The case limited to 20 units per second needs at least 5 of them
    // to cover its 100 units. Velocity must survive between frames, because each call continues
    // from the value the last one left.
    for (int frame = 0; frame < 60 * 20; ++frame) {
      const float previous = value;
      value = math::smoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, dt);
      ASSERT_FALSE(std::isnan(value));
      ASSERT_FALSE(std::isnan(velocity));
      // Monotone approach: never passes the target.
      if (c.to >= c.from) {
        // When from equals to, these two bounds together force the value to stay exactly at 3.
        ASSERT_GE(value, previous);
        ASSERT_LE(value, c.to);
      } else {
        ASSERT_LE(value, previous);
        ASSERT_GE(value, c.to);
      }
      if (c.maxSpeed != math::Infinity) {
        // At 20 units per second a frame may move at most 0.333; the factor 1.001 leaves room for
        // float rounding.
        ASSERT_LE(std::fabs(value - previous), c.maxSpeed * dt * 1.001f);
      }
    }
    EXPECT_NEAR(value, c.to, 1e-3f);
  }
}

// A velocity derived by dividing by the time step would be 0/0 here. With no time elapsed, both
// the value and the incoming velocity of 2 must come back unchanged.
TEST(Mathf, SmoothDampWithZeroDeltaKeepsValueAndVelocityFinite) {
  float velocity = 0.0f;
  EXPECT_EQ(math::smoothDamp(5.0f, 5.0f, velocity, 0.3f, math::Infinity, 0.0f), 5.0f);
  EXPECT_EQ(velocity, 0.0f);
  velocity = 2.0f;
  EXPECT_EQ(math::smoothDamp(1.0f, 5.0f, velocity, 0.3f, math::Infinity, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 2.0f);
}

TEST(Mathf, TrigonometryRoundsTheDoubleResult) {
  const float inputs[] = {0.1f, 1.0f, 2.5f, 100.0f, -3.0f};
  for (float x : inputs) {
    SCOPED_TRACE(x);
    EXPECT_EQ(math::sin(x), static_cast<float>(std::sin(static_cast<double>(x))));
    EXPECT_EQ(math::cos(x), static_cast<float>(std::cos(static_cast<double>(x))));
    // Dividing by 10 keeps the largest input at exp(10); exp(100) would exceed the float range.
    EXPECT_EQ(math::exp(x / 10.0f), static_cast<float>(std::exp(static_cast<double>(x / 10.0f))));
  }
  EXPECT_EQ(math::log10(1000.0f), 3.0f);
  EXPECT_EQ(math::pow(2.0f, 10.0f), 1024.0f);
  EXPECT_EQ(math::atan2(1.0f, 1.0f), static_cast<float>(std::atan2(1.0, 1.0)));
}

TEST(Mathf, ConstantsAndHelpers) {
  // This is the smallest positive float, not the gap between 1 and the next float that the
  // standard library calls epsilon.
  EXPECT_EQ(math::Epsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_FLOAT_EQ(180.0f * math::Deg2Rad, math::PI);
  EXPECT_FLOAT_EQ(math::PI * math::Rad2Deg, 180.0f);
  EXPECT_EQ(math::sign(0.0f), 1.0f);
  EXPECT_EQ(math::sign(-0.0f), 1.0f);
  EXPECT_EQ(math::sign(-2.0f), -1.0f);
  // In float, 1 + 1e-7 rounds to the first value above 1, so neighbouring floats must count as
  // equal.
  EXPECT_TRUE(math::approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(math::approximately(1.0f, 1.0001f));
  EXPECT_TRUE(math::approximately(0.0f, 0.0f));
}

}  // namespace
