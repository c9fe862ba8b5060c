// Base64 of RFC 4648: the standard alphabet with "=" padding. Decoding passes over ASCII white space
// anywhere (line breaks of wrapped text included) and refuses everything else that is not Base64.
#pragma once

#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

class Base64 {
 public:
  static std::string Encode(base::ByteView data);
  // Errors name the problem: a character outside the alphabet, padding that is misplaced or too long, or
  // a length that no encoding has.
  static base::Result<base::Bytes> Decode(std::string_view text);
};

}  // namespace platform
