// Scalar helpers that the vector, rotation and colour types share.
#pragma once

#include <numbers>

namespace engine {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Below this length a vector's direction is rounding noise, so it normalises to zero instead.
inline constexpr float kMinNormalizableLength = 1e-5f;

// NaN clamps to 0 so that a broken parameter cannot leak into positions or colours.
constexpr float Clamp01(float t) {
  return t > 0 ? (t < 1 ? t : 1) : 0;
}

// The two-product form hits both ends exactly, so a tween that reaches t = 1 lands on its target.
constexpr float LerpClamped(float a, float b, float t) {
  const float u = Clamp01(t);
  return a * (1 - u) + b * u;
}

// False for NaN, so a broken value never passes for a good one.
constexpr bool ApproxEqual(float a, float b, float eps) {
  return (a > b ? a - b : b - a) <= eps;
}

}  // namespace engine
