/*
 * Checks integer vectors: rounding from floats, arithmetic, length and conversion back.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2Int.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;

TEST(Vector2Int, RoundingHelpersAndEquality) {
  // Both components are ties and go to the even neighbour: 2.5 to 2, -1.5 to -2.
  EXPECT_EQ(Vector2Int::roundToInt(Vector2(2.5f, -1.5f)), Vector2Int(2, -2));
  EXPECT_EQ(Vector2Int::floorToInt(Vector2(-0.5f, 1.9f)), Vector2Int(-1, 1));
  EXPECT_EQ(Vector2Int::ceilToInt(Vector2(-0.5f, 1.1f)), Vector2Int(0, 2));
  EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4) * 2, Vector2Int(7, 10));
  EXPECT_FLOAT_EQ(Vector2Int(3, 4).magnitude(), 5.0f);
  EXPECT_TRUE(engine::toVector2(Vector2Int(3, -4)) == Vector2(3, -4));
}

}  // namespace
