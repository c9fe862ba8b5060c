/*
 * Tests Matrix4x4 by comparing its results with the same transform worked out another way: by hand
 * for small cases, and for seeded random ones through quaternion and vector arithmetic or the
 * identity matrix. Looser tolerances go with larger numbers. Inversion is covered from both sides,
 * including the all-zero matrix that is returned when there is no usable inverse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

using test::MathRandom;

// The y factor is always negative, so these matrices also mirror, and no factor comes nearer to
// zero than 0.2, which keeps them invertible.
Matrix4x4 RandomTRS(MathRandom& random) {
  return Matrix4x4::TRS(random.InBox(100), random.Rotation(),
                        {random.Uniform(0.2f, 5), random.Uniform(-5, -0.2f), random.Uniform(0.2f, 5)});
}

TEST(MatrixTest, StoresColumnsAndReadsByRowAndColumn) {
  const Matrix4x4 m = Matrix4x4::TRS({7, 8, 9}, Quaternion::Identity(), {2, 3, 4});
  // Columns are stored one after another, so row 0 of column 3, the x of the translation, sits at
  // 3 * 4 + 0 = 12.
  EXPECT_EQ(m.m[12], 7);
  EXPECT_EQ(m.At(1, 3), 8);
  EXPECT_EQ(m.At(2, 2), 4);
  EXPECT_EQ(m.At(3, 3), 1);
  EXPECT_EQ(m.At(3, 0), 0);
}

TEST(MatrixTest, TRSScalesThenRotatesThenMoves) {
  const Quaternion r = Quaternion::AngleAxis(90, {0, 0, 1});
  const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, r, {2, 1, 1});
  // (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0), moves to (10, 2, 0).
  EXPECT_TRUE(ApproxEqual(m.MultiplyPoint3x4({1, 0, 0}), {10, 2, 0}));
  // Directions take the scale and the turn but not the move, so the 10 is absent.
  EXPECT_TRUE(ApproxEqual(m.MultiplyVector({1, 0, 0}), {0, 2, 0}));

  MathRandom random;
  for (int i = 0; i < 200; ++i) {
    const Vector3 t = random.InBox(100), s = random.InBox(5), p = random.InBox(10);
    const Quaternion q = random.Rotation();
    const Matrix4x4 trs = Matrix4x4::TRS(t, q, s);
    EXPECT_TRUE(ApproxEqual(trs.MultiplyPoint3x4(p), q * Vector3::Scale(s, p) + t, 1e-3f));
    EXPECT_TRUE(ApproxEqual(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-3f));
    EXPECT_TRUE(ApproxEqual(trs.MultiplyVector(p), q * Vector3::Scale(s, p), 1e-3f));
  }
}

TEST(MatrixTest, ProductAppliesRightOperandFirst) {
  MathRandom random;
  for (int i = 0; i < 200; ++i) {
    const Matrix4x4 a = RandomTRS(random), b = RandomTRS(random);
    const Vector3 p = random.InBox(10);
    // Two chained transforms can bring coordinates into the hundreds, where float rounding alone
    // exceeds the default tolerance.
    EXPECT_TRUE(ApproxEqual((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-2f));
  }
  EXPECT_EQ(Matrix4x4::Identity() * Matrix4x4::Identity(), Matrix4x4::Identity());
}

TEST(MatrixTest, MultiplyPointDividesByWAndLeavesWZeroUndivided) {
  // A pinhole projection: w takes the point's z.
  Matrix4x4 projection = Matrix4x4::Identity();
  // With the next line the bottom row becomes (0, 0, 1, 0), so w equals z: (2, 4, 2) has w = 2 and
  // yields (1, 2, 1), and a negative w divides just the same.
  projection.At(3, 2) = 1;
  projection.At(3, 3) = 0;
  EXPECT_TRUE(ApproxEqual(projection.MultiplyPoint({2, 4, 2}), {1, 2, 1}));
  EXPECT_TRUE(ApproxEqual(projection.MultiplyPoint({-3, 6, -3}), {1, -2, 1}));
  const Vector3 onEyePlane = projection.MultiplyPoint({2, 4, 0});
  EXPECT_EQ(onEyePlane, (Vector3{2, 4, 0}));
  // The affine form ignores w entirely.
  EXPECT_EQ(projection.MultiplyPoint3x4({2, 4, 2}), (Vector3{2, 4, 2}));
}

TEST(MatrixTest, InverseUndoesTransformsAndGeneralMatrices) {
  MathRandom random;
  for (int i = 0; i < 200; ++i) {
    const Matrix4x4 trs = RandomTRS(random);
    EXPECT_TRUE(ApproxEqual(trs * trs.Inverse(), Matrix4x4::Identity(), 1e-4f));
    EXPECT_TRUE(ApproxEqual(trs.Inverse() * trs, Matrix4x4::Identity(), 1e-4f));

    Matrix4x4 general;
    for (float& element : general.m) element = random.Uniform(-1, 1);
    for (int d = 0; d < 4; ++d) general.At(d, d) += 3;  // keeps it well away from singular
    EXPECT_TRUE(ApproxEqual(general * general.Inverse(), Matrix4x4::Identity(), 1e-4f));
  }
  // A rotation's inverse is its transpose.
  const Matrix4x4 rotation = Matrix4x4::TRS({}, random.Rotation(), Vector3::One());
  EXPECT_TRUE(ApproxEqual(rotation.Inverse(), rotation.Transpose(), 1e-6f));
}

TEST(MatrixTest, SingularOrUninvertibleMatrixInvertsToZero) {
  struct Case {
    std::string name;
    Matrix4x4 matrix;
  };
  const Quaternion r = Quaternion::AngleAxis(30, {1, 2, 3});
  Matrix4x4 equalRows = Matrix4x4::TRS({1, 2, 3}, r, {1, 2, 3});
  // Copying row 0 over row 1 makes the determinant zero although no scale is zero.
  for (int column = 0; column < 4; ++column) equalRows.At(1, column) = equalRows.At(0, column);
  const std::vector<Case> cases = {
      {"zero", Matrix4x4{}},
      {"zero x scale", Matrix4x4::TRS({1, 2, 3}, r, {0, 2, 3})},
      {"zero z scale", Matrix4x4::TRS({1, 2, 3}, r, {1, 2, 0})},
      {"two equal rows", equalRows},
      // Invertible in exact arithmetic, but 1e39 does not fit in a float.
      {"inverse overflows", Matrix4x4::TRS({}, Quaternion::Identity(), {1e-39f, 1, 1})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.matrix.Inverse(), Matrix4x4{}) << c.name;

  // Small but representable scales still invert.
  const Matrix4x4 tiny = Matrix4x4::TRS({}, Quaternion::Identity(), {1e-30f, 1, 1});
  // 1 / 1e-30 = 1e30 still fits in a float; the margin of 1e24 is one millionth of that.
  EXPECT_NEAR(tiny.Inverse().At(0, 0), 1e30f, 1e24f);
}

}  // namespace
}  // namespace engine
