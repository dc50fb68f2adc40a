/*
 * Pins down the conversions between float and byte colours and the arithmetic on both. On the way
 * to bytes a float is held to 0..1, scaled by 255 and rounded half to even; on the way back a byte
 * is divided by 255. Interpolating byte colours drops the fraction instead of rounding it. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Color.h"

namespace {

using engine::Color;
using engine::Color32;

TEST(Color, QuantisesToBytesRoundingHalfToEven) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float in;
    int out;
  } cases[] = {
      {0.0f, 0},
      {1.0f, 255},
      {0.5f, 128},  // 127.5 -> 128 (even)
      // Floats whose product with 255 is exactly k + 0.5 in float.
      {0.00196078443f, 0},  // 0.5 -> 0
      {0.00588235306f, 2},  // 1.5 -> 2
      {0.00980392192f, 2},  // 2.5 -> 2
      {0.0137254903f, 4},   // 3.5 -> 4
      {0.2f, 51},
      {0.999f, 255},
      {-0.5f, 0},
      {2.0f, 255},
      {nan, 0},
      {std::numeric_limits<float>::infinity(), 255},
      {-std::numeric_limits<float>::infinity(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Color32::quantize(c.in), c.out);
    // The implicit conversion has to agree with quantize, for alpha as well as for a colour
    // channel, so the input goes into both r and a.
    const Color32 q = Color(c.in, 0.0f, 0.0f, c.in);
    EXPECT_EQ(q.r, c.out);
    EXPECT_EQ(q.a, c.out);
  }
  // The fixture's ties are ties in float arithmetic.
  EXPECT_EQ(0.00980392192f * 255.0f, 2.5f);
  EXPECT_EQ(0.0137254903f * 255.0f, 3.5f);
}

TEST(Color, ByteRoundTripIsExact) {
  for (int v = 0; v <= 255; ++v) {
    const Color32 c(static_cast<uint8_t>(v), 0, static_cast<uint8_t>(255 - v), 255);
    const Color f = c;
    EXPECT_EQ(f.r, v / 255.0f);
    EXPECT_EQ(Color32(f), c) << v;
  }
}

TEST(Color, OperatorsLerpAndEquality) {
  EXPECT_TRUE(Color::white() * Color(0.5f, 0.25f, 1.0f, 0.5f) == Color(0.5f, 0.25f, 1.0f, 0.5f));
  EXPECT_TRUE(Color::white() * 0.5f == Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(Color::lerp(Color::black(), Color::white(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_TRUE(Color::lerp(Color::black(), Color::white(), 4.0f) == Color::white());
  // A clamped lerp would stop at 0.1; here 0 + 3 * 0.1 gives 0.3, and the tolerant == absorbs the
  // rounding error.
  EXPECT_TRUE(Color::lerpUnclamped(Color::clear(), Color(0.1f, 0, 0, 0), 3.0f) == Color(0.3f, 0, 0, 0));
  EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f, 0.5f, 0.500005f));
  EXPECT_FALSE(Color::red() == Color::green());
  EXPECT_EQ(Color(1, 0, 0).a, 1.0f) << "alpha defaults to opaque";
  EXPECT_EQ(Color::clear().a, 0.0f);
}

TEST(Color, Color32LerpTruncatesPerChannel) {
  const Color32 a(0, 255, 10, 255), b(255, 0, 11, 255);
  // Each moving channel lands on a half: 127.5, 127.5 and 10.5 become 127, 127 and 10, where
  // quantize would turn 127.5 into 128.
  const Color32 mid = Color32::lerp(a, b, 0.5f);
  EXPECT_EQ(mid, Color32(127, 127, 10, 255));
  EXPECT_EQ(Color32::lerp(a, b, 2.0f), b);
}

}  // namespace
