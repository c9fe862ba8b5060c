/*
 * Blends, normalises, compares and divides 3D vectors, with the scalar helpers setting the
 * clamping and NaN rules.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Scalar.h"

namespace engine {

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return {LerpClamped(a.x, b.x, t), LerpClamped(a.y, b.y, t), LerpClamped(a.z, b.z, t)};
}

Vector3 Vector3::Normalized() const {
  const float length = Magnitude();
  return length > kMinNormalizableLength ? *this / length : Zero();
}

Vector3 SafeDivide(Vector3 a, Vector3 b) {
  // Decided per component, so one zero divisor leaves the others intact: (6, 5, 4) by (2, 0, 4)
  // gives (3, 0, 1).
  auto divide = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
  return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

bool ApproxEqual(Vector3 a, Vector3 b, float eps) {
  return ApproxEqual(a.x, b.x, eps) && ApproxEqual(a.y, b.y, eps) && ApproxEqual(a.z, b.z, eps);
}

}  // namespace engine
