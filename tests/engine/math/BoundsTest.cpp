/*
 * Checks boxes built from a centre and a full size: their corners, whether they contain points or
 * meet other boxes, and how they grow. The faces belong to the box in both tests, and growing
 * moves just the sides that fall short.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"

namespace {

using engine::Bounds;
using engine::Vector3;

TEST(Bounds, ConstructsFromSizeAndContainsFaces) {
  // The extents are half the size, so the corners are (1, 2, 3) minus and plus (1, 2, 3).
  const Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
  EXPECT_TRUE(b.extents == Vector3(1, 2, 3));
  EXPECT_TRUE(b.size() == Vector3(2, 4, 6));
  EXPECT_TRUE(b.min() == Vector3(0, 0, 0));
  EXPECT_TRUE(b.max() == Vector3(2, 4, 6));
  const struct {
    Vector3 p;
    bool inside;
  } cases[] = {{{0, 0, 0}, true},
               {{2, 4, 6}, true},
               {{1, 2, 3}, true},
               {{2.01f, 2, 3}, false},
               {{1, 2, -0.1f}, false}};
  for (const auto& c : cases) EXPECT_EQ(b.contains(c.p), c.inside);
}

TEST(Bounds, IntersectsCountsTouchingFaces) {
  const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
  // The first box ends at x = 1 and this one starts at 2 - 1 = 1, so they share a face; a centre
  // at 2.1 leaves a gap of 0.1.
  EXPECT_TRUE(b.intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
  EXPECT_FALSE(b.intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
  EXPECT_TRUE(b.intersects(Bounds(Vector3(0.5f, 0.5f, 0.5f), Vector3(0.1f, 0.1f, 0.1f))));
  EXPECT_FALSE(b.intersects(Bounds(Vector3(0, 0, 5), Vector3(2, 2, 2))));
}

TEST(Bounds, EncapsulateGrowsToCover) {
  // A box of size zero is still the point at the origin, which stays covered as it grows.
  Bounds b(Vector3::zero(), Vector3::zero());
  b.encapsulate(Vector3(2, -1, 0));
  EXPECT_TRUE(b.min() == Vector3(0, -1, 0));
  EXPECT_TRUE(b.max() == Vector3(2, 0, 0));
  b.encapsulate(Vector3(1, -0.5f, 0));
  EXPECT_TRUE(b.max() == Vector3(2, 0, 0)) << "an inside point changes nothing";
  // The added box spans -1 to 1 in x and y and 4 to 6 in z, and the result takes the lower minimum
  // and the higher maximum on each axis.
  b.encapsulate(Bounds(Vector3(0, 0, 5), Vector3(2, 2, 2)));
  EXPECT_TRUE(b.min() == Vector3(-1, -1, 0));
  EXPECT_TRUE(b.max() == Vector3(2, 1, 6));
}

}  // namespace
