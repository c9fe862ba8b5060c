// A 3D vector: positions, directions, scales and Euler angles of the scene graph.
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Right-handed: Cross(x axis, y axis) is the z axis.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is clamped to [0, 1]; t = 0 gives a and t = 1 gives b exactly.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);

  constexpr float SqrMagnitude() const { return Dot(*this, *this); }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Vectors shorter than 1e-5 have no meaningful direction and normalise to zero.
  Vector3 Normalized() const;

  // Drops z.
  constexpr operator Vector2() const { return {x, y}; }

  constexpr bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(Vector3 v) {
  return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}
constexpr Vector3 operator/(Vector3 v, float s) {
  return {v.x / s, v.y / s, v.z / s};
}
constexpr Vector3& operator+=(Vector3& a, Vector3 b) {
  return a = a + b;
}
constexpr Vector3& operator-=(Vector3& a, Vector3 b) {
  return a = a - b;
}
constexpr Vector3& operator*=(Vector3& v, float s) {
  return v = v * s;
}
constexpr Vector3& operator/=(Vector3& v, float s) {
  return v = v / s;
}

// Component-wise a / b where a zero divisor gives 0, so undoing a zero scale never yields NaN or infinity.
Vector3 SafeDivide(Vector3 a, Vector3 b);

// Component-wise comparison: every component within eps.
bool ApproxEqual(Vector3 a, Vector3 b, float eps = 1e-5f);

}  // namespace engine
