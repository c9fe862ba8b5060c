// The live progress of a long boot stage (first-run unpacking, update download): one line with the
// percentage, the bytes, the speed and the file count, e.g.
//   "update download  42.5%  12.3 MiB of 28.9 MiB  3.4 MiB/s  120 of 300 files"
// The reporter rewrites it in place on a terminal a few times a second, and elsewhere writes a plain line
// once per period, so that a log file gets a readable trace instead of thousands of lines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Console.h"
#include "client/boot/BootStages.h"

namespace app {

// "512 B", "1.5 KiB", "12.3 MiB", "2.0 GiB".
std::string FormatBytes(std::uint64_t bytes);
std::string FormatProgressLine(std::string_view what, const BootProgress& progress, double bytesPerSecond);

class ProgressReporter {
 public:
  using Clock = std::function<double()>;  // seconds, monotonic

  static constexpr double kLivePeriod = 0.1;
  static constexpr double kPlainPeriod = 2.0;

  ProgressReporter(Console& console, Clock clock);

  // Shows the stage's progress when the period since the last line has passed (the first report at once).
  // A report of another stage finishes the one before.
  void Report(BootStage stage, const BootProgress& progress);
  // Writes the last progress of the stage (if not written yet) and ends the live line.
  void Finish();

 private:
  std::string Line() const;

  Console& console_;
  Clock clock_;
  std::optional<BootStage> stage_;
  BootProgress last_;
  double stageStart_ = 0;
  std::uint64_t startBytes_ = 0;  // the speed counts what this run moved
  double lastWritten_ = 0;
  bool written_ = false;
  bool lastShown_ = false;  // the last report is on the console
};

}  // namespace app
