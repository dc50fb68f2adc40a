/*
 * Checks the conversions from floating point to 32-bit and 64-bit integers against one table of
 * values. They cut toward zero, stop at the integer limits and turn NaN into 0, where a plain C++
 * cast would be undefined for NaN or a value out of range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Cast.h"

namespace {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CastCase {
  const char* name;
  double value;
  int32_t as32;
  int64_t as64;
};

TEST(Cast, TruncatesTowardZeroAndSaturates) {
  const CastCase cases[] = {
      {"+inf", kInf, kMax32, kMax64},
      {"-inf", -kInf, kMin32, kMin64},
      {"NaN", kNaN, 0, 0},
      {"3e9", 3e9, kMax32, 3000000000LL},
      {"-3e9", -3e9, kMin32, -3000000000LL},
      {"-0.5", -0.5, 0, 0},
      {"-2.9", -2.9, -2, -2},
      {"2^31 - 0.5", 2147483647.5, kMax32, 2147483647LL},
      {"-2^31 - 0.5", -2147483648.5, kMin32, -2147483648LL},
      {"2^63", 9223372036854775808.0, kMax32, kMax64},
      {"-2^63", -9223372036854775808.0, kMin32, kMin64},
      {"1e300", 1e300, kMax32, kMax64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::truncToInt32(c.value), c.as32);
    EXPECT_EQ(engine::truncToInt64(c.value), c.as64);
    const float f = static_cast<float>(c.value);
    // The float overloads are tried only where the value survives narrowing. 2147483647.5 becomes
    // 2147483648 as a float, so its 64-bit expectation wouldn't hold. NaN never equals itself and
    // needs the second test.
    if (static_cast<double>(f) == c.value || c.value != c.value) {
      EXPECT_EQ(engine::truncToInt32(f), c.as32);
      EXPECT_EQ(engine::truncToInt64(f), c.as64);
    }
  }
}

TEST(Cast, SumOfTenthsInFloatStaysBelowThree) {
  // The rounding of each addition builds up, so thirty tenths end just below 3 and are cut to 2.
  float length = 0.0f;
  for (int i = 0; i < 30; ++i) length += 0.1f;
  EXPECT_EQ(length, 2.9999993f);
  EXPECT_EQ(engine::truncToInt32(length), 2);
  EXPECT_EQ(engine::truncToInt64(2.9999993f), 2);
  EXPECT_EQ(engine::truncToInt32(-0.5f), 0);
  EXPECT_EQ(engine::truncToInt32(std::numeric_limits<float>::quiet_NaN()), 0);
}

static_assert(engine::truncToInt32(-1.99) == -1, "usable in constant expressions");

}  // namespace
