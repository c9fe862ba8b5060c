// A 4D vector: homogeneous coordinates and packed shader-style parameters.
#pragma once

#include <cmath>

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
  static constexpr Vector4 One() { return {1, 1, 1, 1}; }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // t is clamped to [0, 1]; t = 0 gives a and t = 1 gives b exactly.
  static Vector4 Lerp(Vector4 a, Vector4 b, float t);

  constexpr float SqrMagnitude() const { return Dot(*this, *this); }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Vectors shorter than 1e-5 have no meaningful direction and normalise to zero.
  Vector4 Normalized() const;

  constexpr bool operator==(const Vector4&) const = default;
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 v) {
  return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(Vector4 v, float s) {
  return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, Vector4 v) {
  return v * s;
}
constexpr Vector4 operator/(Vector4 v, float s) {
  return {v.x / s, v.y / s, v.z / s, v.w / s};
}
constexpr Vector4& operator+=(Vector4& a, Vector4 b) {
  return a = a + b;
}
constexpr Vector4& operator-=(Vector4& a, Vector4 b) {
  return a = a - b;
}
constexpr Vector4& operator*=(Vector4& v, float s) {
  return v = v * s;
}
constexpr Vector4& operator/=(Vector4& v, float s) {
  return v = v / s;
}

// Component-wise comparison: every component within eps.
bool ApproxEqual(Vector4 a, Vector4 b, float eps = 1e-5f);

}  // namespace engine
