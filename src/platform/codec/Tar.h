// Tar streams: one blob as a tar with a single entry and back, and folders packed into tar files and
// unpacked from them, under the safety rules of ArchiveExtractor.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/Bytes.h"
#include "platform/codec/ArchiveExtractor.h"

namespace platform {

class Tar {
 public:
  // The entry name must be a safe relative path (see EntryPath); it is stored normalised.
  static Result<Bytes> Pack(ByteView data, std::string_view entryName);
  // The content of the first file entry; folders before it are passed over.
  static Result<Bytes> Unpack(ByteView tar);

  // Packs the folder's files and folders, named relative to it, in name order; a link or special file in
  // it is an error, and no partial tar file is left behind. Gives the number of entries written.
  static Result<std::size_t> PackFolder(const std::filesystem::path& folder,
                                        const std::filesystem::path& tarFile);
  static Result<ExtractSummary> UnpackToFolder(const std::filesystem::path& tarFile,
                                               const std::filesystem::path& folder);
};

}  // namespace platform
