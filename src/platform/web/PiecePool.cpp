/*
 * Recycles receive buffers last in, first out, and allocates only when none is kept.
 */
#include "platform/web/PiecePool.h"

#include <utility>

#include "platform/web/DownloadHandler.h"

namespace platform {

PiecePool::Buffer PiecePool::Take() {
  if (free_.empty()) return std::make_unique_for_overwrite<std::uint8_t[]>(DownloadHandler::kPieceBytes);
  Buffer buffer = std::move(free_.back());
  free_.pop_back();
  return buffer;
}

void PiecePool::Give(Buffer buffer) {
  // An empty buffer is dropped here, so Take never returns null.
  if (buffer && free_.size() < kKept) free_.push_back(std::move(buffer));
}

}  // namespace platform
