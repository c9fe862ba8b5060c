/*
 * Converts the text of one JSON number into an integer or a double. ReadJsonNumber tries an
 * integer first when the text has no point or exponent, and falls back to a double when that
 * fails, as for 18446744073709551616, which is one past the largest 64-bit value.
 */
#include "base/JsonNumber.h"

#include <charconv>
#include <system_error>

namespace base {
namespace {

template <class T>
bool ReadWhole(std::string_view text, T& value, std::errc& problem) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  problem = ec;
  return ec == std::errc() && ptr == end;
}

// Quoting a hostile number in full could flood the log; its first digits name it well enough.
std::string Shown(std::string_view text) {
  constexpr std::size_t kShownLength = 40;
  if (text.size() <= kShownLength) return std::string(text);
  return std::string(text.substr(0, kShownLength)) + "... (" + std::to_string(text.size()) + " characters)";
}

}  // namespace

Result<JsonNumber> ReadJsonNumber(std::string_view text) {
  JsonNumber number;
  std::errc problem{};
  if (text.find_first_of(".eE") == std::string_view::npos) {
    if (text.starts_with('-') ? ReadWhole(text, number.i, problem) : ReadWhole(text, number.u, problem)) {
      if (!text.starts_with('-')) {
        // Values up to INT64_MAX move to i, so UInt starts at 9223372036854775808.
        if (number.u <= static_cast<std::uint64_t>(INT64_MAX)) {
          number.i = static_cast<std::int64_t>(number.u);
          number.u = 0;
        } else {
          number.type = JsonNumber::Type::UInt;
        }
      }
      return number;
    }
  }
  // A failed integer read can leave a value behind, since from_chars stores a leading run of
  // digits, so number starts afresh.
  number = JsonNumber{JsonNumber::Type::Double, 0, 0, 0.0};
  if (ReadWhole(text, number.d, problem)) return number;
  if (problem == std::errc::result_out_of_range) {
    return Result<JsonNumber>::Fail("the number " + Shown(text) + " is out of the range of a double");
  }
  return Result<JsonNumber>::Fail("the number " + Shown(text) + " is not a JSON number");
}

}  // namespace base
