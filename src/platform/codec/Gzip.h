// gzip streams (RFC 1952) of whole buffers, as script chunks and packed content use them.
#pragma once

#include "platform/Bytes.h"

namespace platform {

class Gzip {
 public:
  // Levels outside 0..9 are clamped. Throws std::bad_alloc only when memory runs out.
  static Bytes Compress(ByteView data, int level = 6);
  // Accepts a series of members, as RFC 1952 allows, and rejects anything else after them.
  static Result<Bytes> Decompress(ByteView data);
};

}  // namespace platform
