// bzip2 streams of whole buffers. Bytes in, bytes out: the content is never read as text.
#pragma once

#include "base/Bytes.h"
#include "base/Result.h"
#include "platform/codec/DecodeLimits.h"

namespace platform {

class Bzip2 {
 public:
  // Uses 900 kB blocks, bzip2's strongest setting. Throws std::bad_alloc only when memory runs out.
  static base::Bytes Compress(base::ByteView data);
  // Accepts concatenated streams, as the bzip2 tool writes them, and rejects anything else after them.
  // Content longer than `maxOutput` bytes is refused.
  static base::Result<base::Bytes> Decompress(base::ByteView data, std::size_t maxOutput = kMaxDecodedBytes);
};

}  // namespace platform
