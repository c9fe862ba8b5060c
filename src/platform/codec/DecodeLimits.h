// The most that one decoder call may hand back. Every decoder of outside input takes its cap as a
// parameter with these defaults, and refuses (logged, naming the limit) what would pass it: a few bytes
// of hostile input must not take a phone's memory or disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Whole buffers decoded in memory (gzip, zlib, bzip2, a tar's entry): script packs, table packs and
// configuration files are megabytes, so 64 MiB leaves room for the largest with plenty to spare.
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{64} << 20;

// One extraction pass to disk: an application's packaged resources stay within the stores' 2 GiB package
// limits, so no archive the client ships unpacks to more.
inline constexpr std::uint64_t kMaxExtractedBytes = std::uint64_t{2} << 30;

// The refusal every decoder logs, after its own domain and what it was decoding.
inline std::string PassesLimit(std::uint64_t limit) {
  return "refused: the content passes the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace platform
