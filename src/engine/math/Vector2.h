// A 2D vector: screen and UI positions, sizes, pointer deltas.
#pragma once

#include <cmath>

namespace engine {

struct Vector3;

struct Vector2 {
  float x = 0, y = 0;

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t is clamped to [0, 1]; t = 0 gives a and t = 1 gives b exactly.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t);

  constexpr float SqrMagnitude() const { return Dot(*this, *this); }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Vectors shorter than 1e-5 have no meaningful direction and normalise to zero.
  Vector2 Normalized() const;

  // Drops into 3D on the z = 0 plane.
  operator Vector3() const;

  constexpr bool operator==(const Vector2&) const = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(Vector2 v) {
  return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
  return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
  return v * s;
}
constexpr Vector2 operator/(Vector2 v, float s) {
  return {v.x / s, v.y / s};
}
constexpr Vector2& operator+=(Vector2& a, Vector2 b) {
  return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, Vector2 b) {
  return a = a - b;
}
constexpr Vector2& operator*=(Vector2& v, float s) {
  return v = v * s;
}
constexpr Vector2& operator/=(Vector2& v, float s) {
  return v = v / s;
}

// Component-wise comparison: every component within eps.
bool ApproxEqual(Vector2 a, Vector2 b, float eps = 1e-5f);

}  // namespace engine
