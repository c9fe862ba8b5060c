// gzip streams (RFC 1952) of whole buffers, as script chunks and packed content use them.
#pragma once

#include <cstddef>
#include <limits>

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

class Gzip {
 public:
  // Levels outside 0..9 are clamped. Throws std::bad_alloc only when memory runs out.
  static base::Bytes Compress(base::ByteView data, int level = 6);
  // Accepts a series of members, as RFC 1952 allows, and rejects anything else after them. Plain content
  // beyond `maxOutputBytes` is refused.
  static base::Result<base::Bytes> Decompress(
      base::ByteView data, std::size_t maxOutputBytes = std::numeric_limits<std::size_t>::max());
};

}  // namespace platform
