// Tar streams: one blob as a tar with a single entry and back, and folders packed into tar files and
// unpacked from them, under the safety rules of ArchiveExtractor.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "base/Bytes.h"
#include "base/Result.h"
#include "platform/codec/ArchiveExtractor.h"
#include "platform/codec/DecodeLimits.h"

namespace platform {

class Tar {
 public:
  // The entry name must be a safe relative path (see EntryPath); it is stored normalised.
  static base::Result<base::Bytes> Pack(base::ByteView data, std::string_view entryName);
  // The content of the first file entry; folders before it are passed over. A sparse entry, or content
  // longer than `maxOutput` bytes, is refused.
  static base::Result<base::Bytes> Unpack(base::ByteView tar, std::size_t maxOutput = kMaxDecodedBytes);

  // Packs the folder's files and folders, named relative to it, in name order; a link or special file in
  // it is an error, and no partial tar file is left behind. Gives the number of entries written.
  static base::Result<std::size_t> PackFolder(const std::filesystem::path& folder,
                                              const std::filesystem::path& tarFile);
  static base::Result<ExtractSummary> UnpackToFolder(const std::filesystem::path& tarFile,
                                                     const std::filesystem::path& folder,
                                                     std::uint64_t byteBudget = kMaxExtractedBytes);
};

}  // namespace platform
