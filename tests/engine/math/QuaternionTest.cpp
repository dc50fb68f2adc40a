/*
 * Tests rotations through their effect on vectors, through the angles they decode to and against
 * other ways of building the same turn. Since q and -q rotate alike, whole quaternions are
 * compared through a helper that ignores the sign, and vectors through a per-component tolerance.
 * Euler angles are in degrees and apply z first, then x, then y, which the expected values
 * throughout depend on. Degenerate input, such as zero quaternions, zero axes and opposite
 * directions, has a defined result of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void expectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation, whichever sign the quaternion carries.
void expectSameRotation(Quaternion a, Quaternion b) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so both
  // inputs must be normalised. A tolerance of 1e-5 here lets through about half a degree, which
  // makes the separate angle and vector checks the tighter ones.
  EXPECT_NEAR(std::fabs(Quaternion::dot(a, b)), 1.0f, 1e-5f)
      << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs (" << b.x << "," << b.y << "," << b.z
      << "," << b.w << ")";
}

// Each x in the table lies within 90 degrees of zero, counting 300 as -60 and 271 as -89, so the
// decoded angles can be expected to equal the input. Beyond that range another triple describes
// the same rotation: (100, 0, 0) equals (80, 180, 180).
TEST(Quaternion, EulerRoundTripsThroughEulerAngles) {
  const Vector3 cases[] = {
      {0, 0, 0},      {30, 0, 0},     {0, 45, 0}, {0, 0, 60},    {10, 20, 30}, {80, 170, 250},
      {300, 10, 359}, {45, 315, 135}, {89, 0, 0}, {271, 100, 5}, {15, 200, 0}, {0, 359.5f, 0.5f},
  };
  for (const Vector3& e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quaternion q = Quaternion::euler(e);
    const Vector3 decoded = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(decoded[i], 0.0f);
      EXPECT_LT(decoded[i], 360.0f);
    }
    // Euler triples are not unique; compare the rotations they stand for, then the angles.
    expectSameRotation(Quaternion::euler(decoded), q);
    // This check has no wraparound: a component expected at 0 fails if it decodes to slightly
    // below 360.
    expectNear(decoded, e, 2e-3f);
  }
}

// With x at 90 or -90 degrees, y and z turn about the same line, so only their combination
// survives. At x = 90 it is y - z, making (90, 10, 20) the same rotation as (90, -10, 0). The
// decoded triple may therefore differ from the input, and only the rotations are compared.
TEST(Quaternion, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
  const Vector3 cases[] = {{90, 30, 0}, {270, 0, 40}, {90, 10, 20}, {-90, 45, 45}};
  for (const Vector3& e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quaternion q = Quaternion::euler(e);
    const Vector3 decoded = q.eulerAngles();
    expectSameRotation(Quaternion::euler(decoded), q);
  }
}

TEST(Quaternion, PureZRotationDecodesExactly) {
  const float degrees[] = {0.0f,  90.0f, 180.0f, 270.0f,         -90.0f, 45.0f,
                           30.0f, 1.0f,  359.0f, 720.0f + 15.0f, -0.0f};
  for (float deg : degrees) {
    SCOPED_TRACE(deg);
    const Quaternion q = Quaternion::euler(0.0f, 0.0f, deg);
    // The decoding formula below looks at z and w alone, which is valid only while x and y are
    // exactly zero.
    ASSERT_EQ(q.x, 0.0f);
    ASSERT_EQ(q.y, 0.0f);
    const Vector3 e = q.eulerAngles();
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_EQ(e.y, 0.0f);
    // The half angle comes from atan2 and is doubled, so -90 yields -45, then -90, and ends as 270
    // after the shift. All steps stay in double until one final cast; since the comparison is
    // exact, changing the order of the operations could change the last bit.
    double expected = std::fmod(2.0 * std::atan2(double(q.z), double(q.w)) * 180.0 / M_PI, 360.0);
    if (expected < 0) expected += 360.0;
    // A double just under 360 can round up to 360.0f in the cast, which would leave the half-open
    // range, so it becomes 0.
    EXPECT_EQ(e.z, static_cast<float>(expected) >= 360.0f ? 0.0f : static_cast<float>(expected));
    // The equality check above cannot see this, because -0.0f compares equal to 0.0f.
    EXPECT_FALSE(std::signbit(e.z)) << "no negative zero";
  }
  // A sweep in tenths of a degree, negative angles included, all decode to the formula bit for bit.
  for (int tenth = -3600; tenth <= 3600; ++tenth) {
    const Quaternion q = Quaternion::euler(0.0f, 0.0f, tenth / 10.0f);
    double expected = std::fmod(2.0 * std::atan2(double(q.z), double(q.w)) * 180.0 / M_PI, 360.0);
    if (expected < 0) expected += 360.0;
    const float expectedFloat = static_cast<float>(expected) >= 360.0f ? 0.0f : static_cast<float>(expected);
    ASSERT_EQ(q.eulerAngles().z, expectedFloat) << tenth / 10.0f;
  }
  // Common screen angles come back as the exact degree values.
  EXPECT_EQ(Quaternion::euler(0, 0, 90).eulerAngles().z, 90.0f);
  EXPECT_EQ(Quaternion::euler(0, 0, -90).eulerAngles().z, 270.0f);
  EXPECT_EQ(Quaternion::euler(0, 0, 180).eulerAngles().z, 180.0f);
  EXPECT_EQ(Quaternion::euler(0, 0, 30).eulerAngles().z, 30.0f);
}

// Fixes the direction of positive turns: 90 degrees about z takes right to up, about y forward to
// right, and about x up to forward. The combined rows tell the orders apart: for (90, 90, 0), up
// becomes forward through x and then right through y. The 120 degree turn about (1, 1, 1) cycles
// the axes and also shows that the axis need not be a unit vector.
TEST(Quaternion, RotatesVectors) {
  const struct {
    Quaternion q;
    Vector3 in, out;
  } cases[] = {
      {Quaternion::euler(0, 0, 90), Vector3::right(), Vector3::up()},
      {Quaternion::euler(0, 0, 90), Vector3::up(), Vector3::left()},
      {Quaternion::euler(0, 90, 0), Vector3::forward(), Vector3::right()},
      {Quaternion::euler(90, 0, 0), Vector3::up(), Vector3::forward()},
      {Quaternion::euler(90, 0, 0), Vector3::forward(), Vector3::down()},
      {Quaternion::euler(0, 0, 180), Vector3(2, 3, 4), Vector3(-2, -3, 4)},
      // Order: z first, then x, then y.
      {Quaternion::euler(90, 90, 0), Vector3::up(), Vector3::right()},
      {Quaternion::euler(0, 90, 90), Vector3::right(), Vector3::up()},
      {Quaternion::euler(90, 0, 90), Vector3::right(), Vector3::forward()},
      {Quaternion::angleAxis(120, Vector3(1, 1, 1)), Vector3::right(), Vector3::up()},
      {Quaternion::identity(), Vector3(1, 2, 3), Vector3(1, 2, 3)},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(index++);
    expectNear(c.q * c.in, c.out, 1e-5f);
  }
}

TEST(Quaternion, CompositionAppliesRightOperandFirst) {
  const Quaternion a = Quaternion::euler(0, 90, 0), b = Quaternion::euler(0, 0, 90);
  const Vector3 v(1, 0, 0);
  // Here b takes right to up, and a leaves up alone. In the opposite order, a would take right to
  // back, and b would leave it there.
  expectNear((a * b) * v, a * (b * v), 1e-5f);
  expectSameRotation(Quaternion::euler(10, 20, 30),
                     Quaternion::euler(0, 20, 0) * Quaternion::euler(10, 0, 0) * Quaternion::euler(0, 0, 30));
}

TEST(Quaternion, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::euler(33, -71, 145);
  expectSameRotation(q * Quaternion::inverse(q), Quaternion::identity());
  expectNear(Quaternion::inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f);
  const Quaternion zero(0, 0, 0, 0);
  // Dividing the conjugate by the squared length would be 0/0 for this input.
  const Quaternion inv = Quaternion::inverse(zero);
  EXPECT_FALSE(std::isnan(inv.w)) << "zero quaternion must not produce NaN";
}

TEST(Quaternion, AngleAxisAndAngleBetween) {
  expectSameRotation(Quaternion::angleAxis(90, Vector3::forward()), Quaternion::euler(0, 0, 90));
  expectSameRotation(Quaternion::angleAxis(90, Vector3(0, 0, 5)), Quaternion::euler(0, 0, 90));
  // A zero axis gives no direction to turn about, so the result is the identity whatever the
  // angle.
  expectSameRotation(Quaternion::angleAxis(45, Vector3::zero()), Quaternion::identity());
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 0, 90)), 90.0f, 1e-3f);
  // The shorter way between the two is measured: 20 degrees through zero, not 340.
  EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 10, 0), Quaternion::euler(0, 350, 0)), 20.0f, 1e-3f);
  // An exact zero is expected for identical input, although the acos of a dot product one float
  // step below 1 would already amount to about 0.04 degrees.
  EXPECT_EQ(Quaternion::angle(Quaternion::euler(5, 6, 7), Quaternion::euler(5, 6, 7)), 0.0f);
  float degrees = 0;
  Vector3 axis;
  Quaternion::angleAxis(60, Vector3::up()).toAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 60.0f, 1e-4f);
  expectNear(axis, Vector3::up(), 1e-5f);
}

// Opposite directions have a zero cross product and thus no unique axis: a half turn about any
// perpendicular will do. The loop therefore checks where the direction ends up and not which
// quaternion was chosen. Lengths play no part, as the rows with (2, 0, 0) and (0, 0, 7) show.
TEST(Quaternion, FromToRotationMapsDirections) {
  const struct {
    Vector3 from, to;
  } cases[] = {
      {Vector3::up(), Vector3::right()},        {Vector3::up(), Vector3(1, 1, 0)},
      {Vector3::up(), Vector3::down()},         {Vector3::right(), Vector3::left()},
      {Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)}, {Vector3::forward(), Vector3::back()},
      {Vector3(2, 0, 0), Vector3(0, 0, 7)},     {Vector3::up(), Vector3::up()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " -> " << c.to.x
                                    << "," << c.to.y << "," << c.to.z);
    const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
    expectNear(q * c.from.normalized(), c.to.normalized(), 1e-5f);
  }
  // Half a turn from up to down in the screen plane stays a pure z rotation.
  EXPECT_NEAR(Quaternion::fromToRotation(Vector3::up(), Vector3::down()).eulerAngles().z, 180.0f, 1e-4f);
  expectSameRotation(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(Quaternion, LookRotationAlignsForwardAndUp) {
  const struct {
    Vector3 forward, up;
  } cases[] = {
      {Vector3::forward(), Vector3::up()},    {Vector3::right(), Vector3::up()},
      {Vector3(1, 1, 1), Vector3::up()},      {Vector3::back(), Vector3::up()},
      {Vector3::forward(), Vector3::right()},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    expectNear(q * Vector3::forward(), c.forward.normalized(), 1e-5f);
    const Vector3 up = q * Vector3::up();
    // Forward wins over the up hint. For (1, 1, 1) the hint is not perpendicular, so the resulting
    // up is only required to be at right angles to forward and to lean towards the hint.
    EXPECT_NEAR(Vector3::dot(up, c.forward.normalized()), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::dot(up, c.up), 0.0f);
  }
  expectSameRotation(Quaternion::lookRotation(Vector3::forward()), Quaternion::identity());
  expectSameRotation(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
  // Up parallel to forward still looks the right way.
  expectNear(Quaternion::lookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(), Vector3::up(),
             1e-5f);
}

TEST(Quaternion, SlerpFollowsTheShortArc) {
  const Quaternion a = Quaternion::euler(0, 0, 0), b = Quaternion::euler(0, 0, 90);
  expectSameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 0, 45));
  expectSameRotation(Quaternion::slerp(a, b, 0.0f), a);
  expectSameRotation(Quaternion::slerp(a, b, 1.0f), b);
  // The parameter is clamped, so 3 stops at b and does not turn on to 270 degrees.
  expectSameRotation(Quaternion::slerp(a, b, 3.0f), b);
  // -b is the same rotation as b: the halfway point is still 45 degrees.
  const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  // The dot product with a is negative here. Blending without flipping a sign would follow the
  // long arc and give -135 degrees.
  expectSameRotation(Quaternion::slerp(a, negB, 0.5f), Quaternion::euler(0, 0, 45));
  // Nearly equal rotations take the linear path without dividing by zero.
  const Quaternion c = Quaternion::euler(0, 0, 0.001f);
  // The half angle is so small that its cosine rounds to 1 in float, so an arc computed from it
  // would be zero, and so would the sine used as a divisor.
  const Quaternion mid = Quaternion::slerp(a, c, 0.5f);
  EXPECT_FALSE(std::isnan(mid.w));
  // The last argument is a limit in degrees, not a fraction: 30 of the 90 degrees are covered.
  expectSameRotation(Quaternion::rotateTowards(a, b, 30.0f), Quaternion::euler(0, 0, 30));
}

TEST(Quaternion, EqualityAndNormalization) {
  EXPECT_TRUE(Quaternion::euler(10, 20, 30) == Quaternion::euler(10, 20, 30.0001f));
  EXPECT_FALSE(Quaternion::euler(10, 20, 30) == Quaternion::euler(10, 20, 31));
  const Quaternion n = Quaternion(0, 0, 2, 2).normalized();
  EXPECT_NEAR(n.z, std::sqrt(0.5f), 1e-6f);
  // A zero quaternion normalises to the identity, which is still a usable rotation, unlike a zero
  // vector, which stays zero.
  expectSameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
  const Quaternion d;
  EXPECT_EQ(d.w, 1.0f) << "a default quaternion is the identity";
}

}  // namespace
