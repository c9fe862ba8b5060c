// A 4x4 transform matrix, stored column-major (m[column * 4 + row]) so a column is a basis vector or the
// translation. Points are column vectors: (A * B) applies B first.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};  // the zero matrix until set, like the zero vectors

  static constexpr Matrix4x4 Identity() { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }
  // Scales by s, then rotates by r, then moves by t. r is expected to be a unit quaternion.
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);

  constexpr float& At(int row, int column) { return m[column * 4 + row]; }
  constexpr float At(int row, int column) const { return m[column * 4 + row]; }

  // The full projective map. A point that lands on w = 0 has no finite image; it comes back undivided.
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine only: ignores the bottom row, for matrices known to be TRS products.
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Rotation and scale, no translation: for directions and offsets.
  Vector3 MultiplyVector(Vector3 vector) const;

  // The general inverse. A singular matrix (zero determinant, as from a zero scale) has none and gives the
  // zero matrix, as does one whose inverse does not fit in a float.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;

  constexpr bool operator==(const Matrix4x4&) const = default;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

// Element-wise comparison: every element within eps.
bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);

}  // namespace engine
