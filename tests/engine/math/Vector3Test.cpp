/*
 * Tests the float vectors, chiefly the three-component one, with the two- and four-component types
 * checked beside it where they follow the same rules. Equality is tolerant, so tests that need
 * exact values compare single components. Two thresholds matter throughout: vectors closer than
 * about 1e-5 count as equal, and vectors no longer than 1e-5 normalise to zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// The limit applies to the squared distance, not to each component. Two offsets of 7e-6 add up to
// 9.8e-11 and pass, while three of 6e-6 reach 1.08e-10 and fail, although each alone would pass.
TEST(Vector3, EqualityToleratesSquaredDistanceBelowThreshold) {
  const struct {
    Vector3 offset;
    bool equal;
  } cases[] = {
      {{0.0f, 0.0f, 0.0f}, true},   {{9e-6f, 0.0f, 0.0f}, true},    {{1.1e-5f, 0.0f, 0.0f}, false},
      {{7e-6f, 7e-6f, 0.0f}, true}, {{6e-6f, 6e-6f, 6e-6f}, false}, {{0.0f, 0.0f, -1e-3f}, false},
  };
  const Vector3 base(100.0f, -2.0f, 0.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << "," << c.offset.z);
    // Comparing from the origin keeps the offsets exact; near 100 the float step is about 7.6e-6,
    // which would distort them.
    EXPECT_EQ(Vector3(0, 0, 0) == c.offset, c.equal);
    EXPECT_EQ(Vector3(0, 0, 0) != c.offset, !c.equal);
  }
  EXPECT_TRUE(base == base + Vector3(0.0f, 0.0f, 5e-6f));
  EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.0f, 1.000009f));
  EXPECT_FALSE(Vector2(1.0f, 1.0f) == Vector2(1.0f, 1.00002f));
  EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000009f));
}

TEST(Vector3, NormalizedIsZeroAtOrBelowTheEpsilonMagnitude) {
  const struct {
    Vector3 v;
    bool zero;
  } cases[] = {
      {{1e-5f, 0.0f, 0.0f}, true}, {{1.01e-5f, 0.0f, 0.0f}, false}, {{0.0f, 0.0f, 0.0f}, true},
      {{3.0f, 4.0f, 0.0f}, false}, {{0.0f, -2e-6f, 0.0f}, true},    {{0.0f, 0.0f, -1e-4f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y << "," << c.v.z);
    const Vector3 n = c.v.normalized();
    if (c.zero) {
      // Checked one by one and exactly, because the tolerant == would also accept a tiny leftover.
      EXPECT_EQ(n.x, 0.0f);
      EXPECT_EQ(n.y, 0.0f);
      EXPECT_EQ(n.z, 0.0f);
    } else {
      EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f);
    }
    const Vector2 n2 = engine::toVector2(c.v).normalized();
    // Dropping z can change the outcome: (0, 0, -1e-4) is long enough in three dimensions but
    // becomes zero in two, so the expectation is worked out afresh from the flattened length.
    EXPECT_EQ(n2.sqrMagnitude() == 0.0f, engine::toVector2(c.v).magnitude() <= 1e-5f);
  }
  EXPECT_EQ(Vector4(1e-5f, 0, 0, 0).normalized().x, 0.0f);
}

TEST(Vector3, CrossFollowsTheEngineHandedness) {
  const Vector3 v(2.0f, 3.0f, 0.0f);
  // By components this is (3 * 1 - 0 * 0, 0 * 0 - 2 * 1, 0) = (3, -2, 0); swapping the operands
  // would flip every sign.
  const Vector3 c = Vector3::cross(v, Vector3::forward());
  EXPECT_EQ(c.x, 3.0f);
  EXPECT_EQ(c.y, -2.0f);
  EXPECT_EQ(c.z, 0.0f);
  EXPECT_TRUE(Vector3::cross(Vector3::right(), Vector3::up()) == Vector3::forward());
  EXPECT_TRUE(Vector3::cross(Vector3::up(), Vector3::forward()) == Vector3::right());
}

// Lengths do not affect the angle until they get too small: the 1e-16 vector is perpendicular to
// up, yet gives 0 and not 90. Each row has z = 0, so the two-dimensional version must return the
// same angle.
TEST(Vector3, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
  const struct {
    Vector3 a, b;
    float degrees;
  } cases[] = {
      {Vector3::right(), Vector3::up(), 90.0f},    {Vector3::right(), Vector3::left(), 180.0f},
      {Vector3::right(), Vector3(1, 1, 0), 45.0f}, {Vector3::up(), Vector3::up() * 5.0f, 0.0f},
      {Vector3::zero(), Vector3::up(), 0.0f},      {Vector3(1e-16f, 0, 0), Vector3::up(), 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    EXPECT_NEAR(Vector3::angle(c.a, c.b), c.degrees, 1e-4f);
    EXPECT_NEAR(Vector2::angle(engine::toVector2(c.a), engine::toVector2(c.b)), c.degrees, 1e-4f);
  }
  EXPECT_NEAR(Vector2::signedAngle(Vector2::right(), Vector2::down()), -90.0f, 1e-4f);
  // The axis decides the sign: right cross up points along forward, so the turn counts as
  // positive.
  EXPECT_NEAR(Vector3::signedAngle(Vector3::right(), Vector3::up(), Vector3::forward()), 90.0f, 1e-4f);
}

TEST(Vector3, MoveTowardsAndLerp) {
  const Vector3 from(0, 0, 0), to(3, 4, 0);
  // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0). A step of 10 would pass the
  // target and stops there instead.
  EXPECT_TRUE(Vector3::moveTowards(from, to, 1.0f) == Vector3(0.6f, 0.8f, 0.0f));
  EXPECT_TRUE(Vector3::moveTowards(from, to, 10.0f) == to);
  EXPECT_TRUE(Vector3::moveTowards(to, to, 1.0f) == to) << "no division by a zero distance";
  EXPECT_TRUE(Vector2::moveTowards(Vector2(0, 0), Vector2(0, 2), 0.5f) == Vector2(0, 0.5f));
  EXPECT_TRUE(Vector3::lerp(from, to, 2.0f) == to);
  EXPECT_TRUE(Vector3::lerp(from, to, -1.0f) == from);
  EXPECT_TRUE(Vector3::lerpUnclamped(from, to, 2.0f) == Vector3(6, 8, 0));
  EXPECT_FLOAT_EQ(Vector3::distance(from, to), 5.0f);
}

TEST(Vector3, ArithmeticAndComponentHelpers) {
  Vector3 v(1, 2, 3);
  // The value runs through (2, 3, 4), (4, 6, 8) and (4, 6, 0) before halving to (2, 3, 0).
  v += Vector3(1, 1, 1);
  v *= 2.0f;
  v -= Vector3(0, 0, 8);
  v /= 2.0f;
  EXPECT_TRUE(v == Vector3(2, 3, 0));
  EXPECT_TRUE(-v == Vector3(-2, -3, 0));
  EXPECT_TRUE(0.5f * v == v / 2.0f);
  EXPECT_TRUE(Vector3::scale(Vector3(1, 2, 3), Vector3(2, 0, -1)) == Vector3(2, 0, -3));
  EXPECT_TRUE(Vector3::min(Vector3(1, 5, -1), Vector3(2, 3, -2)) == Vector3(1, 3, -2));
  EXPECT_TRUE(Vector3::max(Vector3(1, 5, -1), Vector3(2, 3, -2)) == Vector3(2, 5, -1));
  EXPECT_FLOAT_EQ(Vector3::dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
  EXPECT_TRUE(Vector3::clampMagnitude(Vector3(0, 10, 0), 2.0f) == Vector3(0, 2, 0));
  EXPECT_TRUE(Vector2(2, 3) * Vector2(4, 5) == Vector2(8, 15));
}

TEST(Vector3, IndexerReadsWritesAndRejectsOutOfRange) {
  Vector3 v(1, 2, 3);
  // The index returns a reference, so the write must show up in z.
  v[2] = 7.0f;
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v.z, 7.0f);
  EXPECT_THROW(v[3], std::out_of_range);
  // Negative indices have to be rejected too, not only those past the end.
  EXPECT_THROW(v[-1], std::out_of_range);
  const Vector2 w(4, 5);
  EXPECT_EQ(w[1], 5.0f);
  EXPECT_THROW(w[2], std::out_of_range);
}

TEST(Vector3, ConversionsKeepComponents) {
  const Vector3 v = engine::toVector3(Vector2(1, 2), 3.0f);
  EXPECT_EQ(v.z, 3.0f);
  EXPECT_EQ(engine::toVector3(Vector2(1, 2)).z, 0.0f);
  const Vector2 back = engine::toVector2(v);
  EXPECT_EQ(back.x, 1.0f);
  EXPECT_EQ(back.y, 2.0f);
  // The caller supplies w, here 1 as for a point that a matrix should translate.
  EXPECT_EQ(engine::toVector4(v, 1.0f).w, 1.0f);
  // Converting down drops w without dividing by it, so z stays 3 and does not become 0.75.
  EXPECT_EQ(engine::toVector3(Vector4(1, 2, 3, 4)).z, 3.0f);
}

}  // namespace
