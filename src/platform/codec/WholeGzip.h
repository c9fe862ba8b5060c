// One pass of libdeflate over a whole gzip stream whose plain size is known beforehand, the fast way to
// decode script chunks and whole files.
#pragma once

#include <cstddef>
#include <optional>

#include "base/Bytes.h"

namespace platform {

class WholeGzip {
 public:
  // The plain bytes when `data` is exactly one gzip member of `plainSize` bytes; nullopt for anything
  // else (another size, several members, a damaged stream), which the caller then decodes step by step
  // to find out. Nothing of a refused attempt stays in memory.
  static std::optional<base::Bytes> Decode(base::ByteView data, std::size_t plainSize);
};

}  // namespace platform
