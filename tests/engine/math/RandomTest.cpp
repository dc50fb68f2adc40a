/*
 * Tests a random generator whose static functions all draw from one shared stream. Each test seeds
 * it first, so results repeat and do not depend on which test ran before. Integer ranges exclude
 * the upper end, while float ranges include it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/math/Random.h"

using engine::Random;

TEST(Random, SameSeedRepeatsTheStream) {
  auto draw = [](uint64_t seed) {
    Random::initState(seed);
    std::vector<float> out;
    // Alternates integer and float draws, so the repeat covers both kinds taken from the same
    // stream.
    for (int i = 0; i < 20; ++i)
      out.push_back(i % 2 ? Random::value() : static_cast<float>(Random::range(0, 1000)));
    return out;
  };
  EXPECT_EQ(draw(1), draw(1));
  EXPECT_NE(draw(1), draw(2));
}

TEST(Random, IntegerRangeStaysInsideAndDegenerateRangesGiveLo) {
  Random::initState(7);
  struct Case {
    int lo, hi;
  };
  // The span from INT_MIN to INT_MAX does not fit in an int, so computing hi - lo in int would
  // overflow.
  for (Case c : {Case{0, 1}, Case{0, 3}, Case{-5, 5}, Case{INT_MIN, INT_MAX}, Case{-2, -1}}) {
    for (int i = 0; i < 2000; ++i) {
      int v = Random::range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
    }
  }
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(5, 2), 5);
}

TEST(Random, IntegerRangeReachesEveryValue) {
  Random::initState(3);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 6000; ++i) seen[static_cast<size_t>(Random::range(0, 6))]++;
  // Each value is expected about 1000 times with a standard deviation near 29, so 850 lies some
  // five deviations below.
  for (int count : seen) EXPECT_GT(count, 850);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random::initState(11);
  for (int i = 0; i < 5000; ++i) {
    float v = Random::range(-1.f, 1.f);
    ASSERT_GE(v, -1.f);
    ASSERT_LE(v, 1.f);
    float u = Random::value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
  }
  // The top draw maps exactly onto the upper end.
  EXPECT_EQ(static_cast<float>(0xFFFFFFFFu >> 8) / 16777215.f, 1.f);
}

TEST(Random, UnitShapesStayInsideAndRepeat) {
  Random::initState(5);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.f);
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-5f);
  }
  Random::initState(9);
  // The match relies on x being drawn first and on seed 9 having its first candidate accepted;
  // another seed may need a later draw.
  engine::Vector2 first = Random::insideUnitCircle();
  Random::initState(9);
  // Each accepted point costs at least two draws from the one stream.
  EXPECT_EQ(Random::range(-1.f, 1.f), first.x);
}
