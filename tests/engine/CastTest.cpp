/*
 * Pins the conversions from floating point to integers at their edges, where a plain C++ cast of
 * NaN or an out-of-range value is undefined.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Cast.h"

namespace {

TEST(Cast, TruncatesTowardZeroAndSaturates) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int32_t as32;
    int64_t as64;
  };
  // 3e9 fits 64 bits but not 32, so its columns differ; 9.3e18 lies above INT64_MAX, about
  // 9.22e18, and clamps in both.
  const Case cases[] = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {-0.5, 0, 0},
      {inf, INT32_MAX, INT64_MAX},
      {-inf, INT32_MIN, INT64_MIN},
      {std::nan(""), 0, 0},
      {3e9, INT32_MAX, 3000000000},
      {-3e9, INT32_MIN, -3000000000},
      {2147483647.0, INT32_MAX, 2147483647},
      {-2147483648.0, INT32_MIN, -2147483648LL},
      {2147483647.9, INT32_MAX, 2147483647},
      {9.3e18, INT32_MAX, INT64_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::truncToInt32(c.value), c.as32) << c.value;
    EXPECT_EQ(engine::truncToInt64(c.value), c.as64) << c.value;
  }
  EXPECT_EQ(engine::truncToInt32(49.999996f), 49);
  // As a float this is exactly 2^31, one past INT32_MAX.
  EXPECT_EQ(engine::truncToInt32(2147483648.0f), INT32_MAX);
  EXPECT_EQ(engine::truncToInt64(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
