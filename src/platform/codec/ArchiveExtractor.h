// Extracts an archive into a folder one entry per step, so a frame timer can spread the work and a screen
// can show progress. Nothing is written outside the folder: every entry is checked before it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"
#include "platform/codec/ArchiveReader.h"
#include "platform/codec/DecodeLimits.h"

namespace platform {

struct ExtractSummary {
  std::size_t files = 0;
  std::size_t directories = 0;
  std::uint64_t bytes = 0;
};

// What an extraction reports. Per entry: started, progress with the bytes written so far (files only),
// finished. The first failure raises `failed` (entry name, empty when the archive itself is damaged) and
// ends the pass; `allFinished` follows the last entry of a pass that neither failed nor was stopped.
struct ExtractEvents {
  std::function<void(const ArchiveEntry&)> entryStarted;
  std::function<void(const ArchiveEntry&, std::uint64_t bytesWritten)> progress;
  std::function<void(const ArchiveEntry&)> entryFinished;
  std::function<void(const std::string& entryName, const std::string& error)> failed;
  std::function<void(const ExtractSummary&)> allFinished;
};

// Refused before anything of the entry is written: names that are absolute or climb out of the folder,
// links of every kind, special files, sparse entries, and paths that pass through a link already present
// in the folder. A pass writes at most `byteBudget` bytes of content: an entry that would pass it is
// refused (its partial file removed). Existing files are replaced; folders are created as needed, the
// target folder included.
class ArchiveExtractor {
 public:
  enum class State { Running, Finished, Failed, Stopped };

  ArchiveExtractor(ArchiveReader reader, std::filesystem::path targetFolder, ExtractEvents events,
                   std::uint64_t byteBudget = kMaxExtractedBytes);

  // Extracts the next entry, or notices the end of the archive.
  State Step();
  // Ends the pass before the next entry; safe to call from an event handler.
  void Stop() { stopRequested_ = true; }
  // Steps until the pass ends; a stopped pass is an error too.
  base::Result<ExtractSummary> Run();

  State GetState() const { return state_; }
  const std::string& Error() const { return error_; }
  const ExtractSummary& Summary() const { return summary_; }

 private:
  base::Result<bool> ExtractEntry(const ArchiveEntry& entry);
  base::Result<bool> MakeFolders(const std::filesystem::path& relative);
  base::Result<bool> WriteFile(const ArchiveEntry& entry, const std::filesystem::path& path);
  State Fail(const std::string& entryName, const std::string& reason);
  std::string OverBudget() const;

  ArchiveReader reader_;
  std::filesystem::path target_;
  ExtractEvents events_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t byteBudget_;
  State state_ = State::Running;
  bool stopRequested_ = false;
  std::string error_;
  ExtractSummary summary_;
};

}  // namespace platform
