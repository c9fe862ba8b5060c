// A JSON number read from its text, exactly: every JSON reader of Keel converts numbers here, so one text
// gives one value everywhere. Integers that fit 64 bits stay integers; everything else is the nearest
// double. A number that a double cannot hold (beyond +-1.7976931348623157e308, or nearer to 0 than the
// smallest subnormal without being 0) is refused: rounding it to infinity or to 0 would hand the caller
// a value the text does not say.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Result.h"

namespace base {

struct JsonNumber {
  enum class Type { Int, UInt, Double };

  Type type = Type::Int;
  std::int64_t i = 0;   // Type::Int
  std::uint64_t u = 0;  // Type::UInt: above INT64_MAX
  double d = 0.0;       // Type::Double
};

// `text` is one number in JSON's grammar (the JSON reader has checked it). The error says what the
// number is and why it is refused.
Result<JsonNumber> ReadJsonNumber(std::string_view text);

}  // namespace base
