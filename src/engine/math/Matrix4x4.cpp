/*
 * Builds transforms from translation, rotation and scale, applies them to points and directions,
 * and combines, transposes and inverts them. Point mapping is layered: MultiplyVector does the 3x3
 * part, MultiplyPoint3x4 adds the translation column, and MultiplyPoint then divides by w. Each
 * operation that yields a matrix fills a local result that starts as all zeros, so the inputs stay
 * intact while they are read.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

// Columns 0 to 2 are the rotated axes, each times its own scale factor, which is why scale acts
// before rotation. For 90 degrees about z, r.z and r.w are about 0.7071, so zz and wz are 0.5:
// m[0] becomes 0 and m[1] becomes s.x, taking the x axis to y.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  const float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
  const float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
  const float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
  Matrix4x4 result;
  result.m[0] = (1 - 2 * (yy + zz)) * s.x;
  result.m[1] = 2 * (xy + wz) * s.x;
  result.m[2] = 2 * (xz - wy) * s.x;
  result.m[4] = 2 * (xy - wz) * s.y;
  result.m[5] = (1 - 2 * (xx + zz)) * s.y;
  result.m[6] = 2 * (yz + wx) * s.y;
  result.m[8] = 2 * (xz + wy) * s.z;
  result.m[9] = 2 * (yz - wx) * s.z;
  result.m[10] = (1 - 2 * (xx + yy)) * s.z;
  result.m[12] = t.x;
  result.m[13] = t.y;
  result.m[14] = t.z;
  // m[3], m[7] and m[11] keep their initial 0, so with this 1 the bottom row gives w = 1 for every
  // finite point.
  result.m[15] = 1;
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  const Vector3 mapped = MultiplyPoint3x4(point);
  const float w = At(3, 0) * point.x + At(3, 1) * point.y + At(3, 2) * point.z + At(3, 3);
  // Below this, dividing would overflow for ordinary coordinates instead of giving a usable point.
  if (std::abs(w) < 1e-20f) return mapped;
  return mapped / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
  return MultiplyVector(point) + Vector3{At(0, 3), At(1, 3), At(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
  return {At(0, 0) * vector.x + At(0, 1) * vector.y + At(0, 2) * vector.z,
          At(1, 0) * vector.x + At(1, 1) * vector.y + At(1, 2) * vector.z,
          At(2, 0) * vector.x + At(2, 1) * vector.y + At(2, 2) * vector.z};
}

// Cofactors from the 2x2 minors of the top two rows (s) and the bottom two rows (c), in double so that
// the products of near-equal terms keep their digits.
Matrix4x4 Matrix4x4::Inverse() const {
  // Widens each element before any product is taken; multiplying as floats first would already
  // have lost the digits.
  auto a = [this](int row, int column) { return double(At(row, column)); };
  const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  // Each top-row minor is paired with the bottom-row minor of the other two columns, with
  // alternating sign. For diag(2, 3, 4, 1) only s0 = 6 and c5 = 4 are non-zero, giving 24.
  const double determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  if (determinant == 0 || !std::isfinite(determinant)) return {};

  // Laid out already transposed, so each entry divides straight into its place in the inverse. In
  // the diagonal example the first entry is 3 * 4 = 12, and 12 / 24 = 0.5 undoes the scale of 2.
  const double cofactors[4][4] = {
      {a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3,
       a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3},
      {-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1,
       -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1},
      {a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0,
       a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0},
      {-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0,
       -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0}};
  Matrix4x4 inverse;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const float value = static_cast<float>(cofactors[row][column] / determinant);
      // A finite double can still become infinite as a float, as 1 / 1e-39 does. One such element
      // gives up the whole inverse, so callers never get a partly filled matrix.
      if (!std::isfinite(value)) return {};
      inverse.At(row, column) = value;
    }
  }
  return inverse;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) result.At(column, row) = At(row, column);
  }
  return result;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.At(row, k) * b.At(k, column);
      result.At(row, column) = sum;
    }
  }
  return result;
}

bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps) {
  for (int i = 0; i < 16; ++i) {
    // NaN fails the scalar test, so a matrix holding one does not even match itself.
    if (!ApproxEqual(a.m[i], b.m[i], eps)) return false;
  }
  return true;
}

}  // namespace engine
