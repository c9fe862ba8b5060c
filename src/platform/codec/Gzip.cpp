#include "platform/codec/Gzip.h"

#include "platform/codec/ZlibStream.h"

namespace platform {

Bytes Gzip::Compress(ByteView data, int level) {
  return ZlibStream::Deflate(data, level, ZlibStream::Framing::Gzip);
}

Result<Bytes> Gzip::Decompress(ByteView data) {
  return ZlibStream::Inflate(data, ZlibStream::Framing::Gzip);
}

}  // namespace platform
