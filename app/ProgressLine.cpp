/*
 * Formats boot progress and limits how often it reaches the console. Report stores every update
 * but writes only when the period has passed; Finish writes a held-back last one, so a stage ends
 * on its final numbers. Changing stage runs Finish first.
 */
#include "ProgressLine.h"

#include <array>

#include "base/Format.h"

namespace app {
namespace {

double Fraction(const BootProgress& progress) {
  // Bytes take precedence over files; with neither total known the result is 0, which avoids a
  // division by zero.
  if (progress.bytesTotal > 0)
    return static_cast<double>(progress.bytesDone) / static_cast<double>(progress.bytesTotal);
  if (progress.filesTotal > 0)
    return static_cast<double>(progress.filesDone) / static_cast<double>(progress.filesTotal);
  return 0;
}

}  // namespace

std::string FormatBytes(std::uint64_t bytes) {
  if (bytes < 1024) return base::Format(base::Culture::Invariant(), "{0} B", bytes);
  constexpr std::array<const char*, 3> kUnits = {"KiB", "MiB", "GiB"};
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  // 1536 bytes give "1.5 KiB", and 1048576 reach 1024 KiB, so "1.0 MiB". GiB is the last unit, so
  // larger values just grow.
  while (value >= 1024 && unit + 1 < kUnits.size()) {
    value /= 1024;
    ++unit;
  }
  return base::Format(base::Culture::Invariant(), "{0:F1} {1}", value, kUnits[unit]);
}

std::string FormatProgressLine(std::string_view what, const BootProgress& progress, double bytesPerSecond) {
  double fraction = Fraction(progress);
  // Caps the percentage at 100; the byte and file counts are shown as reported.
  if (fraction > 1) fraction = 1;
  std::string line(what);
  line += base::Format(base::Culture::Invariant(), "  {0:F1}%  ", fraction * 100);
  line += FormatBytes(progress.bytesDone);
  if (progress.bytesTotal > 0) {
    line += " of ";
    line += FormatBytes(progress.bytesTotal);
  }
  line += "  ";
  line += FormatBytes(bytesPerSecond > 0 ? static_cast<std::uint64_t>(bytesPerSecond) : 0);
  line += "/s  ";
  line +=
      base::Format(base::Culture::Invariant(), "{0} of {1} files", progress.filesDone, progress.filesTotal);
  return line;
}

ProgressReporter::ProgressReporter(Console& console, Clock clock)
    : console_(console), clock_(std::move(clock)) {}

void ProgressReporter::Report(BootStage stage, const BootProgress& progress) {
  const double now = clock_();
  if (stage_ != stage) {
    // Needs the old stage_ and last_, so it runs before they are replaced.
    Finish();
    stage_ = stage;
    stageStart_ = now;
    startBytes_ = progress.bytesDone;
    written_ = false;
  }
  last_ = progress;
  lastShown_ = false;
  // On a plain stream, reports at 0, 0.5 and 2.1 s write the first and third; the second is only
  // kept in last_.
  if (written_ && now - lastWritten_ < (console_.Live() ? kLivePeriod : kPlainPeriod)) return;
  written_ = true;
  lastWritten_ = now;
  lastShown_ = true;
  console_.LiveLine(Line());
}

void ProgressReporter::Finish() {
  if (!stage_) return;
  if (!lastShown_) console_.LiveLine(Line());
  console_.EndLive();
  // Makes a second Finish do nothing and the next Report start afresh, even for the same stage.
  stage_.reset();
  lastShown_ = false;
}

std::string ProgressReporter::Line() const {
  const double seconds = clock_() - stageStart_;
  // Both counts are unsigned, so the comparison keeps a falling count from wrapping. From 10 MiB
  // at the first report to 30 MiB five seconds later, the speed is 4 MiB/s, an average over the
  // stage.
  const double bytes = last_.bytesDone > startBytes_ ? static_cast<double>(last_.bytesDone - startBytes_) : 0;
  const double speed = seconds > 0 ? bytes / seconds : 0;
  return FormatProgressLine(BootStageName(*stage_), last_, speed);
}

}  // namespace app
