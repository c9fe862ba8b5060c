// Seeded random inputs and rotation comparisons for the math tests.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "engine/math/Quaternion.h"

namespace engine::test {

// Fixed seed: a failure reproduces on every run.
class MathRandom {
 public:
  float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine_); }
  Vector3 InBox(float extent) {
    return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
  }
  // Uniform over rotations: a normalised 4D Gaussian sample.
  Quaternion Rotation() {
    std::normal_distribution<float> normal;
    return Quaternion{normal(engine_), normal(engine_), normal(engine_), normal(engine_)}.Normalized();
  }

 private:
  std::mt19937 engine_{20240611};
};

// q and -q are the same rotation.
inline testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float eps) {
  if (ApproxEqual(a, b, eps) || ApproxEqual(a, Quaternion{-b.x, -b.y, -b.z, -b.w}, eps)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs ("
                                     << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

}  // namespace engine::test

namespace engine {

// Readable failure messages for the math types.
inline void PrintTo(Vector3 v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace engine
