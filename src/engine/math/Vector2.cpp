/*
 * Blends, normalises and compares 2D vectors component by component through the shared scalar
 * helpers.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Scalar.h"
#include "engine/math/Vector3.h"

namespace engine {

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return {LerpClamped(a.x, b.x, t), LerpClamped(a.y, b.y, t)};
}

Vector2 Vector2::Normalized() const {
  const float length = Magnitude();
  // (3, 4) has length 5 and gives (0.6, 0.8); a NaN length fails the test and gives zero.
  return length > kMinNormalizableLength ? *this / length : Zero();
}

Vector2::operator Vector3() const {
  return {x, y, 0};
}

bool ApproxEqual(Vector2 a, Vector2 b, float eps) {
  return ApproxEqual(a.x, b.x, eps) && ApproxEqual(a.y, b.y, eps);
}

}  // namespace engine
