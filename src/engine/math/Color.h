// A linear RGBA colour with float channels in [0, 1], and its 8-bit form Color32 for pixels and colour texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color;

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  // Each channel divided by 255.
  operator Color() const;

  constexpr bool operator==(const Color32&) const = default;
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 1, 0, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Every channel, alpha included; t is clamped to [0, 1].
  static Color Lerp(Color a, Color b, float t);

  // Each channel clamped to [0, 1] and rounded to the nearest 1/255.
  operator Color32() const;

  constexpr bool operator==(const Color&) const = default;
};

// "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; anything else is no colour, and the caller,
// who knows where the text came from, reports it.
std::optional<Color> TryParseHtmlColor(std::string_view text);

// Channel-wise comparison: every channel within eps.
bool ApproxEqual(Color a, Color b, float eps = 1e-5f);

}  // namespace engine
