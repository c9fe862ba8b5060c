// What an archive extraction of the zip first-run screen reports: per entry, its start, progress (at most
// once per ProgressInterval seconds) and completion, a failure per file or folder (the handler says
// whether to go on), and, once after the last entry, AllFilesUncompressed. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class FastZipEventsEngine {
 public:
  using NameHandler = std::function<void(const std::string& name)>;
  using ProgressHandler = std::function<void(float percent, const std::string& name)>;
  // Returns whether the extraction goes on.
  using FailureHandler = std::function<bool(const std::string& name, const std::string& error)>;
  using AllFilesUncompressedHandler = std::function<void(FastZipEventsEngine& sender)>;

  NameHandler ProcessDirectory;
  NameHandler ProcessFile;
  ProgressHandler Progress;
  NameHandler CompletedFile;
  FailureHandler DirectoryFailure;
  FailureHandler FileFailure;
  AllFilesUncompressedHandler AllFilesUncompressed;
  double ProgressInterval = 3;

  // Raises AllFilesUncompressed, with this event set as the sender, when a handler is set.
  void OnAllFilesUncompressed();
};
