/*
 * Moves colours between float and byte channels, blends them and reads them from hex text. The
 * parser fills bytes first and leaves the step to floats to Color32's own conversion, so text and
 * pixel colours share one scale.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

std::uint8_t ToByte(float channel) {
  // Clamping first keeps the product within 0 to 255, so the cast cannot wrap; 0.5 gives 127.5,
  // which rounds to 128.
  return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Color32::operator Color() const {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color Color::Lerp(Color a, Color b, float t) {
  return {LerpClamped(a.r, b.r, t), LerpClamped(a.g, b.g, t), LerpClamped(a.b, b.b, t),
          LerpClamped(a.a, b.a, t)};
}

Color::operator Color32() const {
  return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::optional<Color> TryParseHtmlColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  const std::string_view digits = text.substr(1);
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Six digits fill three channels and leave alpha at 255; the even sizes let through above keep
  // digits[i + 1] in range.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Color32{channels[0], channels[1], channels[2], channels[3]};
}

bool ApproxEqual(Color a, Color b, float eps) {
  return ApproxEqual(a.r, b.r, eps) && ApproxEqual(a.g, b.g, eps) && ApproxEqual(a.b, b.b, eps) &&
         ApproxEqual(a.a, b.a, eps);
}

}  // namespace engine
