// Reads zip archives from a file or from bytes: lists their entries, or extracts them into a folder entry by
// entry with events, under the safety rules of ArchiveExtractor.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"
#include "platform/codec/ArchiveExtractor.h"
#include "platform/codec/ArchiveReader.h"

namespace platform {

class ZipReader {
 public:
  static base::Result<ZipReader> Open(const std::filesystem::path& zipFile);
  static base::Result<ZipReader> Open(base::Bytes zip);

  // Every entry, files and folders, in archive order; read when the archive was opened.
  const std::vector<ArchiveEntry>& Entries() const { return entries_; }

  // A pass for the caller to drive with ArchiveExtractor::Step, for instance one entry per timer tick. It
  // reads the archive afresh and may outlive this reader.
  base::Result<ArchiveExtractor> BeginExtract(const std::filesystem::path& targetFolder,
                                              ExtractEvents events = {},
                                              std::uint64_t byteBudget = kMaxExtractedBytes) const;
  // A whole pass at once.
  base::Result<ExtractSummary> ExtractAll(const std::filesystem::path& targetFolder,
                                          ExtractEvents events = {},
                                          std::uint64_t byteBudget = kMaxExtractedBytes) const;

 private:
  ZipReader() = default;
  base::Result<ArchiveReader> OpenArchive() const;
  static base::Result<ZipReader> Listed(ZipReader reader);

  std::optional<std::filesystem::path> file_;
  std::shared_ptr<const base::Bytes> bytes_;
  std::vector<ArchiveEntry> entries_;
};

}  // namespace platform
