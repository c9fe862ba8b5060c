// gzip streams (RFC 1952) of whole buffers, as script chunks and packed content use them.
#pragma once

#include "base/Bytes.h"
#include "base/Result.h"
#include "platform/codec/DecodeLimits.h"

namespace platform {

class Gzip {
 public:
  // Levels outside 0..9 are clamped. Throws std::bad_alloc only when memory runs out.
  static base::Bytes Compress(base::ByteView data, int level = 6);
  // Accepts a series of members, as RFC 1952 allows, and rejects anything else after them.
  // Content longer than `maxOutput` bytes is refused.
  static base::Result<base::Bytes> Decompress(base::ByteView data, std::size_t maxOutput = kMaxDecodedBytes);
};

}  // namespace platform
