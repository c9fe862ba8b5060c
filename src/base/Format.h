// The composite formatter every message goes through: items "{index[,alignment][:format]}" among literal
// text, with "{{" and "}}" for braces. Arguments are only ever values, never formats.
//
// Formats of numeric arguments (letters in either case, n an optional precision 0-99):
//   ""   integers in decimal; floating point as the shortest digits that read back as the same value of
//        the argument's own type (a float as a float), in the form "1.5E-05" when the decimal exponent is
//        below -4 or at least max(digit count, 15 for double or 7 for float)
//   Dn   integers only: at least n digits, zero-padded
//   Fn   fixed point with n decimals (default 2)
//   Nn   as Fn, with group separators
//   Pn   the value times 100 as Nn, followed by the culture's percent suffix ("12.34 %" or "12.34%")
// Rounding is half away from zero on the shortest round-trip digits, so 2.675 formats as "2.68" with F2.
// A result that rounds to zero has no minus sign. Infinities and NaN give the culture's symbols whatever
// the format. Booleans give "True" / "False"; booleans, chars and strings ignore the format.
// The alignment pads with blanks to that many UTF-16 units (negative: left-aligned), at most 100000.
//
// A malformed format (unclosed or stray brace, missing or out-of-range index, unknown format), and one
// whose output would pass 1 MiB, is logged as an error with the format text, and the format text itself
// is returned.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/Culture.h"

namespace base {

template <class T>
concept FormatInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// One argument of a Format call. Strings are referred to, not copied, so an argument lives for one call;
// a null C string formats as empty text.
class FormatArg {
 public:
  using Value = std::variant<bool, char, std::int64_t, std::uint64_t, float, double, std::string_view>;

  FormatArg(bool value) : value_(value) {}  // NOLINT: implicit on purpose, as are the others
  FormatArg(char value) : value_(value) {}
  template <FormatInteger T>
  FormatArg(T value) {
    if constexpr (std::signed_integral<T>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }
  FormatArg(float value) : value_(value) {}
  FormatArg(double value) : value_(value) {}
  FormatArg(const char* value) : value_(std::string_view(value == nullptr ? "" : value)) {}
  FormatArg(std::string_view value) : value_(value) {}
  FormatArg(const std::string& value) : value_(std::string_view(value)) {}
  template <class T>
  FormatArg(const T*) = delete;  // a pointer would otherwise format as a boolean

  const Value& Get() const { return value_; }

 private:
  Value value_;
};

std::string FormatArgs(const Culture& culture, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatArgs(culture, format, list);
}

// Formats with the process's current culture.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return Format(Culture::Current(), format, args...);
}

}  // namespace base
