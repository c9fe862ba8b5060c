/*
 * Blends, normalises and compares 4D vectors, treating w like the other three components.
 */
#include "engine/math/Vector4.h"

#include "engine/math/Scalar.h"

namespace engine {

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) {
  return {LerpClamped(a.x, b.x, t), LerpClamped(a.y, b.y, t), LerpClamped(a.z, b.z, t),
          LerpClamped(a.w, b.w, t)};
}

Vector4 Vector4::Normalized() const {
  const float length = Magnitude();
  // w counts towards the length, so (0, 0, 0, 2) gives (0, 0, 0, 1); this is no perspective
  // divide.
  return length > kMinNormalizableLength ? *this / length : Zero();
}

bool ApproxEqual(Vector4 a, Vector4 b, float eps) {
  return ApproxEqual(a.x, b.x, eps) && ApproxEqual(a.y, b.y, eps) && ApproxEqual(a.z, b.z, eps) &&
         ApproxEqual(a.w, b.w, eps);
}

}  // namespace engine
