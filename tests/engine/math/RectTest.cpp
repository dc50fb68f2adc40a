/*
 * Tests float and integer rectangles given as a corner plus a size. Minimum edges belong to a
 * rectangle and maximum edges do not, so neighbours that merely touch do not overlap. Negative
 * sizes need an explicit flag in the float type, while the integer type accepts them directly.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"

namespace {

using engine::Rect;
using engine::RectInt;
using engine::Vector2;
using engine::Vector2Int;

TEST(Rect, ContainsIncludesMinimumEdgesOnly) {
  const Rect r(10, 20, 30, 40);
  const struct {
    Vector2 p;
    bool inside;
  } cases[] = {
      {{10, 20}, true},     {{25, 40}, true},         {{40, 40}, false},     {{25, 60}, false},
      {{9.99f, 30}, false}, {{39.99f, 59.99f}, true}, {{10, 59.999f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(r.contains(c.p), c.inside);
  }
  // This covers the same area as r, but its raw bounds ask for x >= 40 and x < 10 at once, which
  // nothing meets without the flag.
  const Rect flipped(40, 60, -30, -40);
  EXPECT_FALSE(flipped.contains(Vector2(25, 40)));
  EXPECT_TRUE(flipped.contains(Vector2(25, 40), true));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
  const Rect r(0, 0, 10, 10);
  const struct {
    Rect other;
    bool overlaps;
  } cases[] = {
      {{5, 5, 10, 10}, true}, {{10, 0, 5, 5}, false},   {{-5, -5, 5, 5}, false},
      {{2, 2, 1, 1}, true},   {{-1, -1, 12, 12}, true}, {{0, 10, 10, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.overlaps(c.other), c.overlaps);
    // Overlap must not depend on which rectangle is asked.
    EXPECT_EQ(c.other.overlaps(r), c.overlaps);
  }
  EXPECT_TRUE(r.overlaps(Rect(15, 15, -10, -10), true));
  EXPECT_FALSE(r.overlaps(Rect(15, 15, -10, -10)));
}

TEST(Rect, DerivedValuesAndSetters) {
  Rect r = Rect::minMaxRect(-2, 1, 4, 5);
  EXPECT_EQ(r, Rect(-2, 1, 6, 4));
  EXPECT_TRUE(r.center() == Vector2(1, 3));
  EXPECT_TRUE(r.size() == Vector2(6, 4));
  EXPECT_EQ(r.xMax(), 4.0f);
  // The steps build on each other: the span -2..4 becomes 0..4, so the width shrinks from 6 to 4,
  // and centring then moves the 4 by 4 result.
  r.setXMin(0);
  EXPECT_EQ(r.xMax(), 4.0f) << "moving the minimum edge keeps the maximum";
  EXPECT_EQ(r.width, 4.0f);
  r.setCenter(Vector2(0, 0));
  EXPECT_EQ(r, Rect(-2, -2, 4, 4));
}

TEST(RectInt, ContainsAndOverlaps) {
  const RectInt r(0, 0, 4, 3);
  EXPECT_TRUE(r.contains(Vector2Int(0, 0)));
  EXPECT_TRUE(r.contains(Vector2Int(3, 2)));
  EXPECT_FALSE(r.contains(Vector2Int(4, 2)));
  EXPECT_FALSE(r.contains(Vector2Int(-1, 0)));
  EXPECT_TRUE(RectInt(4, 3, -4, -3).contains(Vector2Int(1, 1))) << "negative sizes span backwards";
  // The two share just the cell (3, 2), which is enough.
  EXPECT_TRUE(r.overlaps(RectInt(3, 2, 5, 5)));
  EXPECT_FALSE(r.overlaps(RectInt(4, 0, 5, 5)));
}

}  // namespace
