/*
 * Expands composite formats such as "{0,8:F2}" into text. FormatArgs sets up a Formatter, whose
 * Run copies the literal text and hands each item to Item, which parses index, alignment and
 * format string, has ArgumentText render the argument, and pads the result. The fixed forms go
 * through a Decimal, a string of digits with a movable point, so rounding works on decimal digits
 * instead of binary fractions. Failures travel back as false or an empty optional until FormatArgs
 * logs them.
 */
#include "base/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "base/Log.h"
#include "base/Utf.h"

namespace base {
namespace {

constexpr std::size_t kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 100'000;
// No message or UI text comes near a megabyte; without a cap, a 10 KB format of wide alignments gives
// 100 MB.
constexpr std::size_t kMaxOutputBytes = std::size_t{1} << 20;

// A decimal number 0.d1d2...dk x 10^point; no leading zeros, and no digits at all for zero.
struct Decimal {
  std::string digits;
  // Where the decimal point sits relative to the digits: 12.5 is digits 125 with point 2, 0.05 is
  // digits 5 with point -1.
  int point = 0;
  bool negative = false;
};

Decimal IntegerDecimal(std::uint64_t magnitude, bool negative) {
  Decimal d;
  if (magnitude != 0) {
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    d.negative = negative;
  }
  return d;
}

// Takes finite values only: infinity and NaN have no 'e' to search for, which is why FloatingText
// deals with them first. 12.5 is written as 1.25e+01, giving digits 125, exponent 1 and so point
// 2.
template <class T>
Decimal ShortestDecimal(T value) {
  // Scientific form "-d.ddde+XX" gives the shortest round-trip digits and their exponent in one place.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, result.ptr - buffer);
  Decimal d;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    d.negative = true;
    ++pos;
  }
  const std::size_t e = text.find('e');
  for (; pos < e; ++pos) {
    if (text[pos] != '.') d.digits.push_back(text[pos]);
  }
  int exponent = 0;
  const char* begin = text.data() + e + 1;
  // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
  if (*begin == '+') ++begin;
  std::from_chars(begin, text.data() + text.size(), exponent);
  // Zero takes its one form without digits here, which also drops the sign of -0.0.
  if (d.digits == "0") return Decimal{};
  d.point = exponent + 1;
  return d;
}

// Half away from zero: the digits are the magnitude, so rounding the magnitude up is away from zero.
void RoundToDecimals(Decimal& d, int decimals) {
  // The number of leading digits that survive. For 9.995 with two decimals, digits 9995 and point
  // 1 keep three; the 5 rounds up, 999 turns into 000, and the carry puts a 1 in front and moves
  // the point to 2, giving 10.00.
  const long keep = static_cast<long>(d.point) + decimals;
  if (keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    long i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // Also reached when keep is 0: 0.005 with two decimals keeps no digit, yet becomes 0.01
    // through the inserted 1.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[i];
    }
  }
  // Resetting to the plain zero clears the sign too, so -0.001 with two decimals prints no minus.
  if (d.digits.find_first_not_of('0') == std::string::npos) d = Decimal{};
}

char DigitAt(const Decimal& d, long index) {
  return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[index] : '0';
}

std::string FixedText(const Decimal& d, int decimals, bool grouped, const Culture& culture) {
  std::string integral;
  if (d.point <= 0) {
    integral = "0";
  } else {
    for (int i = 0; i < d.point; ++i) {
      // A separator goes before a digit when the integral digits from it onwards number a multiple
      // of three: with point 7 that is at indexes 1 and 4, so 1234567 splits into 1, 234 and 567.
      if (grouped && i > 0 && (d.point - i) % 3 == 0) integral += culture.GroupSeparator();
      integral.push_back(DigitAt(d, i));
    }
  }
  std::string text = d.negative ? std::string(culture.NegativeSign()) + integral : integral;
  if (decimals > 0) {
    text += culture.DecimalSeparator();
    // For 0.05 the point is -1, so the first decimal reads index -1 and yields 0, the second reads
    // index 0 and yields 5.
    for (int i = 0; i < decimals; ++i) text.push_back(DigitAt(d, static_cast<long>(d.point) + i));
  }
  return text;
}

std::string GeneralText(const Decimal& d, int typePrecision, const Culture& culture) {
  if (d.digits.empty()) return "0";
  const int count = static_cast<int>(d.digits.size());
  std::string text = d.negative ? std::string(culture.NegativeSign()) : std::string();
  // The exponent is point - 1, so 0.0001 with point -3 stays plain while 0.00001 goes scientific.
  // For a double, 1E+14 (point 15) is written out and 1E+15 (point 16) is not.
  if (d.point > std::max(count, typePrecision) || d.point < -3) {
    text.push_back(d.digits[0]);
    if (count > 1) {
      text += culture.DecimalSeparator();
      text.append(d.digits, 1);
    }
    const int exponent = d.point - 1;
    const std::string magnitude = std::to_string(std::abs(exponent));
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude.size() < 2) text.push_back('0');
    return text + magnitude;
  }
  if (d.point <= 0) {
    text += "0";
    text += culture.DecimalSeparator();
    text.append(-d.point, '0');
    return text + d.digits;
  }
  for (int i = 0; i < d.point; ++i) text.push_back(DigitAt(d, i));
  if (count > d.point) {
    text += culture.DecimalSeparator();
    text.append(d.digits, d.point);
  }
  return text;
}

struct NumberFormat {
  char letter = 0;  // 0 for the general form, else upper case
  std::optional<int> precision;
};

// An empty optional means an unusable format, while letter 0 means that none was given. An absent
// precision stays unset because the default depends on the letter: 0 for D, 2 for F, N and P.
std::optional<NumberFormat> ParseNumberFormat(std::string_view formatString) {
  NumberFormat format;
  if (formatString.empty()) return format;
  const char letter = static_cast<char>(
      formatString[0] >= 'a' && formatString[0] <= 'z' ? formatString[0] - 'a' + 'A' : formatString[0]);
  if (letter != 'D' && letter != 'F' && letter != 'N' && letter != 'P') return std::nullopt;
  format.letter = letter;
  const std::string_view digits = formatString.substr(1);
  if (digits.empty()) return format;
  if (digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int precision = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), precision);
  format.precision = precision;
  return format;
}

// The F, N and P forms, shared by integers and floating point.
std::string DecimalText(Decimal d, const NumberFormat& format, const Culture& culture) {
  const int decimals = format.precision.value_or(2);
  if (format.letter == 'P') d.point += 2;
  RoundToDecimals(d, decimals);
  std::string text = FixedText(d, decimals, format.letter != 'F', culture);
  if (format.letter == 'P') text += culture.PercentSuffix();
  return text;
}

std::optional<std::string> IntegerText(std::uint64_t magnitude, bool negative, const NumberFormat& format,
                                       const Culture& culture) {
  if (format.letter != 0 && format.letter != 'D') {
    return DecimalText(IntegerDecimal(magnitude, negative), format, culture);
  }
  std::string digits = std::to_string(magnitude);
  const auto width = static_cast<std::size_t>(format.precision.value_or(0));
  // The sign does not count towards the width: -42 with D5 becomes 00042 behind the minus.
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return negative && magnitude != 0 ? std::string(culture.NegativeSign()) + digits : digits;
}

template <class T>
std::optional<std::string> FloatingText(T value, const NumberFormat& format, const Culture& culture) {
  if (std::isnan(value)) return std::string(culture.NotANumber());
  if (std::isinf(value))
    return std::string(value > 0 ? culture.PositiveInfinity() : culture.NegativeInfinity());
  if (format.letter == 'D') return std::nullopt;
  const Decimal d = ShortestDecimal(value);
  if (format.letter == 0) return GeneralText(d, std::is_same_v<T, float> ? 7 : 15, culture);
  return DecimalText(d, format, culture);
}

// The text of one argument, or nothing when the format does not apply to it.
std::optional<std::string> ArgumentText(const FormatArg& arg, std::string_view formatString,
                                        const Culture& culture) {
  return std::visit(
      [&](const auto& value) -> std::optional<std::string> {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
          return std::string(value ? "True" : "False");
        } else if constexpr (std::is_same_v<T, char>) {
          return std::string(1, value);
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(value);
        } else {
          const std::optional<NumberFormat> format = ParseNumberFormat(formatString);
          if (!format) return std::nullopt;
          if constexpr (std::is_same_v<T, std::int64_t>) {
            // Negating in unsigned arithmetic keeps the magnitude of the most negative value.
            const bool negative = value < 0;
            const auto magnitude = static_cast<std::uint64_t>(value);
            return IntegerText(negative ? ~magnitude + 1 : magnitude, negative, *format, culture);
          } else if constexpr (std::is_same_v<T, std::uint64_t>) {
            return IntegerText(value, false, *format, culture);
          } else {
            return FloatingText(value, *format, culture);
          }
        }
      },
      arg.Get());
}

// Walks the format once from left to right, with pos_ as the cursor its parsing methods share.
// Nothing sets pos_ back to the start, so one object serves one Run. The culture, format text and
// arguments are borrowed and must outlive it.
class Formatter {
 public:
  Formatter(const Culture& culture, std::string_view format, std::span<const FormatArg> args)
      : culture_(culture), format_(format), args_(args) {}

  // Appends the formatted text to `out`; false, with the reason in `error`, for a malformed format.
  bool Run(std::string& out, std::string& error) {
    while (pos_ < format_.size()) {
      const std::size_t brace = format_.find_first_of("{}", pos_);
      out.append(format_.substr(pos_, brace - pos_));
      if (brace == std::string_view::npos) break;
      pos_ = brace;
      const char c = format_[pos_];
      // Doubled braces are tested first, so {{{0}}} reads as a literal {, the item {0} and a
      // literal }.
      if (pos_ + 1 < format_.size() && format_[pos_ + 1] == c) {
        out.push_back(c);
        pos_ += 2;
        continue;
      }
      if (c == '}') return Fail(error, "a lone '}'", pos_);
      ++pos_;
      if (!Item(out, error)) return false;
      if (out.size() > kMaxOutputBytes) {
        return Fail(error, "an output past the limit of " + std::to_string(kMaxOutputBytes) + " bytes",
                    brace);
      }
    }
    return true;
  }

 private:
  // Entered with pos_ just after the opening brace and, on success, left just after the closing
  // one. Blanks may follow the index, the comma and the width, but may not precede the index or
  // separate the minus from the width.
  bool Item(std::string& out, std::string& error) {
    const std::size_t itemStart = pos_ - 1;
    std::size_t index = 0;
    if (!Number(index, kMaxIndex)) return Fail(error, "no valid argument index", itemStart);
    SkipBlanks();
    int alignment = 0;
    if (Peek() == ',') {
      ++pos_;
      SkipBlanks();
      const bool left = Peek() == '-';
      if (left) ++pos_;
      std::size_t width = 0;
      if (!Number(width, kMaxAlignment)) return Fail(error, "a bad alignment", itemStart);
      alignment = left ? -static_cast<int>(width) : static_cast<int>(width);
      SkipBlanks();
    }
    std::string_view formatString;
    if (Peek() == ':') {
      const std::size_t formatStringStart = ++pos_;
      // The format string runs to the next brace, which has to be the closing one; doubled braces
      // have no meaning inside it. On failure pos_ may be npos, so parsing must end here.
      pos_ = format_.find_first_of("{}", pos_);
      if (pos_ == std::string_view::npos || format_[pos_] == '{')
        return Fail(error, "an unclosed item", itemStart);
      formatString = format_.substr(formatStringStart, pos_ - formatStringStart);
    }
    if (Peek() != '}') return Fail(error, "an unclosed item", itemStart);
    ++pos_;
    if (index >= args_.size()) {
      return Fail(error,
                  "argument index " + std::to_string(index) + " with " + std::to_string(args_.size()) +
                      " argument(s)",
                  itemStart);
    }
    const std::optional<std::string> text = ArgumentText(args_[index], formatString, culture_);
    if (!text) {
      return Fail(error, "a format \"" + std::string(formatString) + "\" that does not apply to its argument",
                  itemStart);
    }
    Append(out, *text, alignment);
    return true;
  }

  // Text wider than the alignment is left whole. With alignment 5, the text 42 gets three blanks
  // in front; with -5 they follow it.
  static void Append(std::string& out, const std::string& text, int alignment) {
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    const std::size_t length = width > 0 ? Utf16Length(text) : 0;
    const std::size_t padding = width > length ? width - length : 0;
    if (alignment > 0) out.append(padding, ' ');
    out += text;
    if (alignment < 0) out.append(padding, ' ');
  }

  // Digits at the current position, rejected beyond `max`.
  bool Number(std::size_t& value, std::size_t max) {
    const std::size_t start = pos_;
    value = 0;
    while (pos_ < format_.size() && format_[pos_] >= '0' && format_[pos_] <= '9') {
      value = value * 10 + static_cast<std::size_t>(format_[pos_++] - '0');
      if (value > max) return false;
    }
    return pos_ > start;
  }

  void SkipBlanks() {
    while (Peek() == ' ') ++pos_;
  }
  char Peek() const { return pos_ < format_.size() ? format_[pos_] : '\0'; }

  static bool Fail(std::string& error, const std::string& what, std::size_t offset) {
    error = what + " at offset " + std::to_string(offset);
    return false;
  }

  const Culture& culture_;
  std::string_view format_;
  std::span<const FormatArg> args_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string FormatArgs(const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  std::string error;
  if (Formatter(culture, format, args).Run(out, error)) return out;
  // Passed without arguments, the message is logged as it stands. Were it treated as a format, the
  // malformed text it quotes could fail again and lead back here.
  base::Log::Error("Format", "" + error + " in \"" + std::string(format) + "\"");
  return std::string(format);
}

}  // namespace base
