// Whole-number option values of the host's commands.
#pragma once

#include <charconv>
#include <optional>
#include <string>

namespace app {

inline constexpr int kMaxFrames = 1'000'000'000;

template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A count of frames from `least` to kMaxFrames; otherwise nothing, and `problem` names the option and value.
std::optional<int> FrameCount(const std::string& option, const std::string& value, int least,
                              std::string& problem);

}  // namespace app
