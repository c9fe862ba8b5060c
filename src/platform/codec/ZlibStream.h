// The zlib state machine behind the gzip and zlib framings: whole buffers in and out. Decoding writes
// straight into the output and wipes every buffer it lets go of, so no plain bytes linger in freed memory.
#pragma once

#include <cstddef>

#include "base/Bytes.h"
#include "base/Result.h"
#include "platform/codec/DecodeLimits.h"

namespace platform {

class ZlibStream {
 public:
  enum class Framing { Gzip, Zlib };

  // Levels outside 0..9 are clamped. Throws std::bad_alloc when zlib cannot get memory for its state.
  static base::Bytes Deflate(base::ByteView data, int level, Framing framing);
  // A gzip input may be a series of members (RFC 1952), decoded one after the other. Anything else after
  // the end of the stream is an error: it means the input is not what the caller thinks it is. A stream
  // that gives more than `maxOutput` bytes is refused. A gzip stream whose trailer tells its size is
  // decoded in one pass.
  static base::Result<base::Bytes> Inflate(base::ByteView data, Framing framing,
                                           std::size_t maxOutput = kMaxDecodedBytes);
};

}  // namespace platform
