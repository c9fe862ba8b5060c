#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MathTestSupport.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

using test::MathRandom;
using test::SameRotation;

// Angles compared on the circle, so 359.9999 and 0 are neighbours.
bool SameAngle(float a, float b, float eps) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d <= eps || 360.0f - d <= eps;
}

TEST(QuaternionTest, TurnsAxesRightHandedAndAppliesZThenXThenY) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const std::vector<Case> cases = {
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, -90}, {1, 0, 0}, {0, -1, 0}},
      {{0, 0, 180}, {1, 2, 3}, {-1, -2, 3}},
      // z before x: z takes x to y, then x takes y to z (x first would give y).
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
      // z before y: z takes x to y, which y leaves alone (y first would give -z).
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
      // x before y: x takes y to z, then y takes z to x (y first would give z).
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(ApproxEqual(Quaternion::Euler(c.euler) * c.input, c.expected))
        << testing::PrintToString(c.euler) << " on " << testing::PrintToString(c.input);
  }
}

TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
  const Quaternion aboutZ = Quaternion::AngleAxis(90, {0, 0, 1});
  const Quaternion aboutX = Quaternion::AngleAxis(90, {1, 0, 0});
  EXPECT_TRUE(ApproxEqual((aboutZ * aboutX) * Vector3{0, 1, 0}, {0, 0, 1}));
  EXPECT_TRUE(ApproxEqual((aboutX * aboutZ) * Vector3{0, 1, 0}, {-1, 0, 0}));

  MathRandom random;
  for (int i = 0; i < 200; ++i) {
    const Quaternion a = random.Rotation(), b = random.Rotation();
    const Vector3 v = random.InBox(10);
    EXPECT_TRUE(ApproxEqual((a * b) * v, a * (b * v), 1e-4f));
  }
}

TEST(QuaternionTest, AngleAxisNormalisesTheAxisAndTreatsZeroAsIdentity) {
  EXPECT_TRUE(ApproxEqual(Quaternion::AngleAxis(90, {0, 0, 5}) * Vector3{1, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, InverseUndoesEvenAnUnnormalisedRotation) {
  MathRandom random;
  for (int i = 0; i < 100; ++i) {
    const Quaternion q = random.Rotation();
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(SameRotation(scaled.Inverse() * q, Quaternion::Identity(), 1e-5f));
    EXPECT_TRUE(SameRotation(scaled.Normalized(), q, 1e-6f));
  }
  EXPECT_EQ((Quaternion{0, 0, 0, 0}.Normalized()), Quaternion::Identity());
}

TEST(QuaternionTest, AngleIsTheSmallestTurnBetweenRotations) {
  struct Case {
    Quaternion a, b;
    float degrees;
  };
  const Quaternion z30 = Quaternion::AngleAxis(30, {0, 0, 1});
  const std::vector<Case> cases = {
      {Quaternion::Identity(), Quaternion::Identity(), 0},
      {z30, Quaternion{-z30.x, -z30.y, -z30.z, -z30.w}, 0},
      {Quaternion::Identity(), Quaternion::AngleAxis(270, {0, 0, 1}), 90},
      {z30, Quaternion::AngleAxis(120, {0, 0, 1}), 90},
      {Quaternion::Identity(), Quaternion::AngleAxis(180, {1, 1, 0}), 180},
      // Where an arc cosine of the dot product has no digits left.
      {Quaternion::Identity(), Quaternion::AngleAxis(0.01f, {1, 2, 3}), 0.01f},
      {z30, z30 * Quaternion::AngleAxis(0.001f, {0, 1, 0}), 0.001f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.degrees, 1e-4f);
  }
}

TEST(QuaternionTest, EulerAnglesOfKnownRotations) {
  struct Case {
    Quaternion rotation;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {Quaternion::Euler({0, 0, 0}), {0, 0, 0}},
      {Quaternion::Euler({10, 20, 30}), {10, 20, 30}},
      {Quaternion::Euler({-30, -45, -10}), {330, 315, 350}},
      {Quaternion::Euler({0, 0, 359.5f}), {0, 0, 359.5f}},
      {Quaternion::Euler({0, 0, 540}), {0, 0, 180}},
      // Past the pole x folds back into [-90, 90] and y and z turn half way round.
      {Quaternion::Euler({120, 0, 0}), {60, 180, 180}},
      {Quaternion{1, 0, 0, 0}, {0, 180, 180}},
      // Gimbal lock: only y - z (x = 90) or y + z (x = -90) is defined; all of it goes to y.
      {Quaternion::Euler({90, 0, 0}), {90, 0, 0}},
      {Quaternion::Euler({90, 30, 20}), {90, 10, 0}},
      {Quaternion::Euler({90, 20, 30}), {90, 350, 0}},
      {Quaternion::Euler({-90, 30, 20}), {270, 50, 0}},
      {Quaternion::Euler({270, 200, 190}), {270, 30, 0}},
      // Exactly on the pole, where the terms that carry y and z are exactly zero.
      {Quaternion{0.5f, 0.5f, -0.5f, 0.5f}, {90, 90, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 angles = c.rotation.EulerAngles();
    EXPECT_TRUE(SameAngle(angles.x, c.expected.x, 1e-3f) && SameAngle(angles.y, c.expected.y, 1e-3f) &&
                SameAngle(angles.z, c.expected.z, 1e-3f))
        << "expected " << testing::PrintToString(c.expected) << ", got " << testing::PrintToString(angles);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), c.rotation, 2e-5f));
  }
}

// Every angle in [0, 360), x off the band (90, 270).
void ExpectInRange(Vector3 angles) {
  for (float a : {angles.x, angles.y, angles.z}) {
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
  EXPECT_TRUE(angles.x <= 90.0f || angles.x >= 270.0f) << angles.x;
}

TEST(QuaternionTest, EulerAnglesRebuildRandomRotations) {
  MathRandom random;
  for (int i = 0; i < 5000; ++i) {
    const Quaternion q = random.Rotation();
    const Vector3 angles = q.EulerAngles();
    ExpectInRange(angles);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 2e-5f)) << testing::PrintToString(angles);
  }
}

TEST(QuaternionTest, EulerAnglesRebuildRotationsNearAndAtGimbalLock) {
  MathRandom random;
  for (float x : {90.0f, -90.0f, 89.99f, -89.99f, 89.9999f, 90.0001f, -90.0001f}) {
    for (int i = 0; i < 200; ++i) {
      const Quaternion q = Quaternion::Euler({x, random.Uniform(-360, 360), random.Uniform(-360, 360)});
      const Vector3 angles = q.EulerAngles();
      ExpectInRange(angles);
      EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 2e-5f))
          << "x " << x << " gave " << testing::PrintToString(angles);
      if (x == 90.0f || x == -90.0f) {
        EXPECT_EQ(angles.x, x > 0 ? 90.0f : 270.0f);
        EXPECT_EQ(angles.z, 0.0f);
      }
    }
  }
}

TEST(QuaternionTest, EulerAnglesGiveBackTheAnglesAwayFromThePoles) {
  MathRandom random;
  for (int i = 0; i < 2000; ++i) {
    const Vector3 euler{random.Uniform(-85, 85), random.Uniform(-720, 720), random.Uniform(-720, 720)};
    const Vector3 angles = Quaternion::Euler(euler).EulerAngles();
    EXPECT_TRUE(SameAngle(angles.x, euler.x, 2e-3f) && SameAngle(angles.y, euler.y, 2e-3f) &&
                SameAngle(angles.z, euler.z, 2e-3f))
        << testing::PrintToString(euler) << " gave " << testing::PrintToString(angles);
  }
}

}  // namespace
}  // namespace engine
