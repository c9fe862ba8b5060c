#include "platform/codec/WholeGzip.h"

#include <libdeflate.h>
#include <string.h>

#include <memory>

#include "platform/web/FreeWith.h"

namespace platform {

std::optional<base::Bytes> WholeGzip::Decode(base::ByteView data, std::size_t plainSize) {
  // A decompressor holds no plain bytes between calls; one per thread saves setting it up every time.
  thread_local const std::unique_ptr<libdeflate_decompressor, FreeWith<libdeflate_free_decompressor>>
      decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) return std::nullopt;
  base::Bytes plain(plainSize);
  std::size_t read = 0;
  std::size_t written = 0;
  const libdeflate_result result = libdeflate_gzip_decompress_ex(decompressor.get(), data.data(), data.size(),
                                                                 plain.data(), plain.size(), &read, &written);
  if (result == LIBDEFLATE_SUCCESS && read == data.size() && written == plainSize) return plain;
  if (!plain.empty()) explicit_bzero(plain.data(), plain.size());
  return std::nullopt;
}

}  // namespace platform
