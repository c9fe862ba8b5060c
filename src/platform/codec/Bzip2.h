// bzip2 streams of whole buffers. Bytes in, bytes out: the content is never read as text.
#pragma once

#include "platform/Bytes.h"

namespace platform {

class Bzip2 {
 public:
  // Uses 900 kB blocks, bzip2's strongest setting. Throws std::bad_alloc only when memory runs out.
  static Bytes Compress(ByteView data);
  // Accepts concatenated streams, as the bzip2 tool writes them, and rejects anything else after them.
  static Result<Bytes> Decompress(ByteView data);
};

}  // namespace platform
