// The piece-sized receive buffers of one web request service, kept for the next requests: a fresh
// buffer per request would cost the main thread a mapping of half a megabyte, its page faults and its
// unmapping each time. Main thread only, as the service.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class PiecePool {
 public:
  using Buffer = std::unique_ptr<std::uint8_t[]>;

  // Buffers kept at most; more are freed when given back.
  static constexpr std::size_t kKept = 8;

  // DownloadHandler::kPieceBytes long, not initialised.
  Buffer Take();
  void Give(Buffer buffer);
  std::size_t Kept() const { return free_.size(); }

 private:
  std::vector<Buffer> free_;
};

}  // namespace platform
