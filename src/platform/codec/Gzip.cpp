/*
 * Passes the buffers, level and output cap unchanged to ZlibStream, fixing only the framing to
 * gzip in both directions.
 */
#include "platform/codec/Gzip.h"

#include "platform/codec/ZlibStream.h"

namespace platform {

base::Bytes Gzip::Compress(base::ByteView data, int level) {
  return ZlibStream::Deflate(data, level, ZlibStream::Framing::Gzip);
}

base::Result<base::Bytes> Gzip::Decompress(base::ByteView data, std::size_t maxOutput) {
  return ZlibStream::Inflate(data, ZlibStream::Framing::Gzip, maxOutput);
}

}  // namespace platform
