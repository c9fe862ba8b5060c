/*
 * Keeps a list of boot stages and renders them as a fixed-width table. Enter closes the running
 * stage with the same clock reading that starts the next, so consecutive stages leave no gap.
 * Close only acts while a stage is open, and Table works from differences of readings.
 */
#include "BootTimeline.h"

#include "base/Format.h"

namespace app {
namespace {

constexpr std::size_t kNameWidth = 24;

std::string Row(const std::string& name, double wall, double cpu, int frames) {
  std::string row = "  ";
  row += name;
  // Pads to the column; a longer name is kept whole and pushes its numbers right.
  if (name.size() < kNameWidth) row.append(kNameWidth - name.size(), ' ');
  row += base::Format(base::Culture::Invariant(), " {0,8:F3} s {1,8:F3} s {2,7}\n", wall, cpu, frames);
  return row;
}

}  // namespace

void BootTimeline::Enter(std::string name, const BootClocks& now) {
  Close(now);
  stages_.push_back({std::move(name), now, now});
  open_ = true;
}

void BootTimeline::Close(const BootClocks& now) {
  if (!open_) return;
  stages_.back().end = now;
  open_ = false;
}

std::string BootTimeline::Table() const {
  std::string table = "boot timeline";
  // The title has 13 characters, so 13 spaces bring it to 26, the two-space indent plus kNameWidth
  // in Row.
  table.append(kNameWidth - 11, ' ');
  table += "      wall        CPU  frames\n";
  for (const Stage& stage : stages_) {
    table += Row(stage.name, stage.end.wallSeconds - stage.start.wallSeconds,
                 stage.end.cpuSeconds - stage.start.cpuSeconds, stage.end.frame - stage.start.frame);
  }
  // Measured from first start to last end, so time between a Close and a later Enter counts here
  // though in no row.
  if (!stages_.empty()) {
    const Stage& first = stages_.front();
    const Stage& last = stages_.back();
    table += Row("total", last.end.wallSeconds - first.start.wallSeconds,
                 last.end.cpuSeconds - first.start.cpuSeconds, last.end.frame - first.start.frame);
  }
  return table;
}

}  // namespace app
