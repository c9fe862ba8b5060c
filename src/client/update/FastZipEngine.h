// Extracts a zip archive into a folder one entry per frame-timer tick, so the first-run screen stays
// responsive, through the platform zip reader and its entry checks (nothing lands outside the folder;
// links and special files are refused). Existing files are replaced. Events go to its FastZipEventsEngine.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/TimerService.h"
#include "platform/codec/ArchiveExtractor.h"
#include "platform/codec/ZipReader.h"

class FastZipEventsEngine;

class FastZipEngine {
 public:
  explicit FastZipEngine(std::shared_ptr<FastZipEventsEngine> events);
  ~FastZipEngine();
  FastZipEngine(const FastZipEngine&) = delete;
  FastZipEngine& operator=(const FastZipEngine&) = delete;

  // Opens the archive and starts the timer; returns at once. An archive that cannot be opened raises the
  // file-failure event. `fileFilter` must be empty: every entry is extracted.
  void ExtractZip(const std::string& zipFileName, const std::string& targetDirectory,
                  const std::string& fileFilter);
  // Entries of the open archive, files and folders; 0 when none is open.
  std::int64_t TotalFiles() const;
  // Ends the extraction before the next entry, without AllFilesUncompressed.
  void Stop() { continueRunning_ = false; }

 private:
  void Tick();
  void Close();
  void Failed(const std::string& name, const std::string& error);
  platform::ExtractEvents ForwardedEvents();

  std::shared_ptr<FastZipEventsEngine> events_;
  std::optional<platform::ZipReader> archive_;
  std::optional<platform::ArchiveExtractor> extractor_;
  engine::TimerHandle handle_;
  bool continueRunning_ = false;
  bool currentIsDirectory_ = false;
  double lastProgressTime_ = -1;
};
