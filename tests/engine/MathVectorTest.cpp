/*
 * Runs one set of typed tests over Vector2, Vector3 and Vector4, then checks the cross product,
 * safe division and the conversions between Vector2 and Vector3. The typed tests build on a vector
 * of 3 and 4 with any further components zero, whose length is exactly 5, so many results can be
 * compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// Behaviour every vector type shares, checked once for all three.
template <class V>
class VectorTest : public testing::Test {
 protected:
  // (3, 4, 0, ...): length 5 in every dimension.
  static V ThreeFour() {
    // Only x and y are set, as Vector2 has no more; the rest rely on the zero default that
    // DefaultIsZero checks.
    V v;
    v.x = 3;
    v.y = 4;
    return v;
  }
};

using VectorTypes = testing::Types<Vector2, Vector3, Vector4>;
TYPED_TEST_SUITE(VectorTest, VectorTypes);

TYPED_TEST(VectorTest, DefaultIsZero) {
  EXPECT_EQ(TypeParam{}, TypeParam::Zero());
}

TYPED_TEST(VectorTest, NormalizedHasUnitLengthAndKeepsDirection) {
  const TypeParam unit = (this->ThreeFour() * 7.0f).Normalized();
  EXPECT_FLOAT_EQ(unit.Magnitude(), 1.0f);
  EXPECT_TRUE(ApproxEqual(unit, this->ThreeFour() / 5.0f));
}

TYPED_TEST(VectorTest, TooShortToHaveADirectionNormalizesToZero) {
  // Even 1e-7 counts as too short, giving a length of 5e-7. At 1e-30 the squared length, 25e-60,
  // underflows to 0 in a float, so dividing by the length could not give a direction.
  for (float scale : {0.0f, 1e-7f, 1e-30f, std::numeric_limits<float>::denorm_min()}) {
    const TypeParam n = (this->ThreeFour() * scale).Normalized();
    EXPECT_EQ(n, TypeParam::Zero()) << "scale " << scale;
  }
}

TYPED_TEST(VectorTest, LerpClampsAndHitsBothEndsExactly) {
  // Ends far apart in magnitude, where a + (b - a) * t rounds b away at t = 1.
  const TypeParam a = TypeParam::One() * 1e7f, b = TypeParam::One() * 0.1f;
  EXPECT_EQ(TypeParam::Lerp(a, b, 0), a);
  // Floats near 1e7 are 1 apart, so b - a rounds to -1e7 and the naive sum would give 0 instead of
  // 0.1.
  EXPECT_EQ(TypeParam::Lerp(a, b, 1), b);
  EXPECT_EQ(TypeParam::Lerp(a, b, -2), a);
  EXPECT_EQ(TypeParam::Lerp(a, b, 3), b);
  EXPECT_TRUE(
      ApproxEqual(TypeParam::Lerp(TypeParam::Zero(), this->ThreeFour(), 0.5f), this->ThreeFour() / 2.0f));
}

TYPED_TEST(VectorTest, DotScaleAndArithmetic) {
  const TypeParam v = this->ThreeFour();
  EXPECT_EQ(TypeParam::Dot(v, TypeParam::One()), 7.0f);
  EXPECT_EQ(v.SqrMagnitude(), 25.0f);
  EXPECT_EQ(v.Magnitude(), 5.0f);
  TypeParam squared;
  squared.x = 9;
  squared.y = 16;
  EXPECT_EQ(TypeParam::Scale(v, v), squared);
  // In multiples of v, w goes 1, 2, 3, 6, 1.5.
  TypeParam w = v;
  w += v;
  w -= -v;
  w *= 2;
  w /= 4;
  EXPECT_EQ(w, v * 1.5f);
  EXPECT_EQ(2.0f * v - v, v);
}

TYPED_TEST(VectorTest, ApproxEqualIsPerComponentAndRejectsNaN) {
  const TypeParam v = this->ThreeFour();
  TypeParam near = v, far = v, broken = v;
  // The default tolerance must lie between the two offsets used here, 5e-6 and 2e-5.
  near.y += 5e-6f;
  far.y += 2e-5f;
  broken.x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(ApproxEqual(v, near));
  EXPECT_FALSE(ApproxEqual(v, far));
  EXPECT_TRUE(ApproxEqual(v, far, 1e-4f));
  EXPECT_FALSE(ApproxEqual(broken, broken, 1.0f));
  EXPECT_NE(v, near);
}

TEST(Vector3Test, CrossIsRightHanded) {
  struct Case {
    Vector3 a, b, cross;
  };
  const std::vector<Case> cases = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{2, 3, 4}, {2, 3, 4}, {0, 0, 0}}, {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vector3::Cross(c.a, c.b), c.cross);
    // Swapping the operands flips the sign; for the parallel pair this compares 0 with -0, which
    // are equal.
    EXPECT_EQ(Vector3::Cross(c.b, c.a), -c.cross);
  }
}

TEST(Vector3Test, SafeDivideGivesZeroForZeroDivisors) {
  struct Case {
    Vector3 a, b, quotient;
  };
  const std::vector<Case> cases = {
      {{6, -8, 9}, {2, 4, -3}, {3, -2, -3}},
      {{6, -8, 9}, {0, 4, 0}, {0, -2, 0}},
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
      {{1, 1, 1}, {-0.0f, 1, 1}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    // A plain division would give infinity for 6 / 0 and NaN for 0 / 0; a divisor of -0.0 counts
    // as zero too.
    const Vector3 q = SafeDivide(c.a, c.b);
    EXPECT_EQ(q, c.quotient);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
  }
}

TEST(Vector3Test, ConvertsToAndFromVector2OnThePlaneZEqualsZero) {
  const Vector3 lifted = Vector2{1.5f, -2};
  EXPECT_EQ(lifted, (Vector3{1.5f, -2, 0}));
  const Vector2 dropped = Vector3{1.5f, -2, 9};
  EXPECT_EQ(dropped, (Vector2{1.5f, -2}));
}

}  // namespace
}  // namespace engine
