// zlib streams (RFC 1950) of whole buffers, compressed at the strongest level unless asked otherwise.
#pragma once

#include "base/Bytes.h"
#include "base/Result.h"
#include "platform/codec/DecodeLimits.h"

namespace platform {

class Zlib {
 public:
  // Levels outside 0..9 are clamped. Throws std::bad_alloc only when memory runs out.
  static base::Bytes Compress(base::ByteView data, int level = 9);
  // Rejects anything after the end of the stream.
  // Content longer than `maxOutput` bytes is refused.
  static base::Result<base::Bytes> Decompress(base::ByteView data, std::size_t maxOutput = kMaxDecodedBytes);
};

}  // namespace platform
