/*
 * Binds ZlibStream's compressor and decompressor to the zlib framing; level clamping, the output
 * limit and error results come from there.
 */
#include "platform/codec/Zlib.h"

#include "platform/codec/ZlibStream.h"

namespace platform {

base::Bytes Zlib::Compress(base::ByteView data, int level) {
  return ZlibStream::Deflate(data, level, ZlibStream::Framing::Zlib);
}

base::Result<base::Bytes> Zlib::Decompress(base::ByteView data, std::size_t maxOutput) {
  return ZlibStream::Inflate(data, ZlibStream::Framing::Zlib, maxOutput);
}

}  // namespace platform
