/*
 * Tests 4x4 transforms by comparing them with the same steps done by hand on quaternions and
 * vectors. A shared table of poses feeds the TRS and inverse tests, covering large offsets, a
 * mirrored axis and very uneven scales. The other tests build small matrices for singular input,
 * products, transposes and the division by w.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
  // Walks the flat storage, where the translation starts at element 12, so a reported index counts
  // down the columns.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

struct Pose {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},         {{5, -3, 2}, {0, 0, 90}, {1, 1, 1}},
    {{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},      {{-540, 960, 0}, {0, 0, 45}, {0.5f, 0.5f, 1}},
    {{0, 0, -10}, {80, 170, 250}, {1, -1, 1}}, {{7, 7, 7}, {0, 180, 0}, {100, 0.01f, 3}},
};

TEST(Matrix4x4, TRSAppliesScaleThenRotationThenTranslation) {
  for (const Pose& pose : kPoses) {
    const Quaternion q = Quaternion::euler(pose.euler);
    const Matrix4x4 m = Matrix4x4::TRS(pose.position, q, pose.scale);
    const Vector3 p(1.5f, -2.0f, 0.25f);
    // For the second pose, (1.5, -2, 0.25) turns by 90 degrees about z into (2, 1.5, 0.25), then
    // moves to (7, -1.5, 2.25).
    expectNear(m.multiplyPoint3x4(p), pose.position + q * Vector3::scale(p, pose.scale));
    expectNear(m.multiplyPoint(p), m.multiplyPoint3x4(p));
    // A direction takes scale and rotation but no translation.
    expectNear(m.multiplyVector(p), q * Vector3::scale(p, pose.scale));
    EXPECT_EQ(m(3, 3), 1.0f);
    EXPECT_EQ(m.m[12], pose.position.x) << "translation sits in the last column";
  }
}

TEST(Matrix4x4, InverseOfTRSUndoesIt) {
  for (const Pose& pose : kPoses) {
    const Matrix4x4 m = Matrix4x4::TRS(pose.position, Quaternion::euler(pose.euler), pose.scale);
    const Matrix4x4 inv = m.inverse();
    expectNearMatrix(m * inv, Matrix4x4::identity(), 1e-4f);
    const Vector3 p(3, -4, 5);
    // Undoing the 0.01 scale multiplies rounding errors by 100, hence a wider tolerance than for
    // the matrix product.
    expectNear(inv.multiplyPoint3x4(m.multiplyPoint3x4(p)), p, 2e-3f);
  }
}

TEST(Matrix4x4, SingularInverseIsZero) {
  // A zero scale on y flattens space onto a plane, so the determinant is zero and no inverse
  // exists; the zero matrix is returned in its place.
  const Matrix4x4 flat = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity(), Vector3(1, 0, 1));
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, ProductComposesAndTransposeSwaps) {
  const Matrix4x4 a = Matrix4x4::TRS(Vector3(1, 0, 0), Quaternion::euler(0, 0, 90), Vector3::one());
  const Matrix4x4 b = Matrix4x4::TRS(Vector3(0, 2, 0), Quaternion::identity(), Vector3(2, 2, 2));
  const Vector3 p(1, 1, 1);
  // The right factor acts first: b takes (1, 1, 1) to (2, 4, 2), then a turns and shifts it to
  // (-3, 2, 2).
  expectNear((a * b).multiplyPoint3x4(p), a.multiplyPoint3x4(b.multiplyPoint3x4(p)));
  EXPECT_EQ(a * Matrix4x4::identity(), a);
  const Matrix4x4 t = a.transpose();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), a(c, r));
  EXPECT_EQ(t.transpose(), a);
  // With w = 1 the translation applies, giving (1, 1, 0).
  const Vector4 v = a * Vector4(1, 0, 0, 1);
  expectNear(Vector3(v.x, v.y, v.z), a.multiplyPoint3x4(Vector3(1, 0, 0)));
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
  Matrix4x4 m = Matrix4x4::identity();
  m(3, 3) = 2.0f;
  // The bottom row yields w = 2, which halves the result; multiplyPoint3x4 ignores that row.
  expectNear(m.multiplyPoint(Vector3(2, 4, 6)), Vector3(1, 2, 3));
  expectNear(m.multiplyPoint3x4(Vector3(2, 4, 6)), Vector3(2, 4, 6));
}

}  // namespace
