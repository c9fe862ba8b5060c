#include "platform/codec/Zlib.h"

#include "platform/codec/ZlibStream.h"

namespace platform {

Bytes Zlib::Compress(ByteView data, int level) {
  return ZlibStream::Deflate(data, level, ZlibStream::Framing::Zlib);
}

Result<Bytes> Zlib::Decompress(ByteView data) {
  return ZlibStream::Inflate(data, ZlibStream::Framing::Zlib);
}

}  // namespace platform
