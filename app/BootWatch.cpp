/*
 * Turns boot events into a timeline, a progress display and an exit code. Stage changes, from the
 * host or the boot, go through EnterHostStage, which settles the progress line before the timeline
 * moves on. The first recorded stop is kept, and Finish reports it ahead of whether the scripts
 * started.
 */
#include "BootWatch.h"

#include <ctime>

#include "base/Format.h"
#include "base/Log.h"

namespace app {
namespace {

constexpr std::string_view kDomain = "keel run";

double ProcessCpuSeconds() {
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}

}  // namespace

BootWatch::BootWatch(Console& console)
    : console_(console), progress_(console, [this] { return Now().wallSeconds; }) {}

BootClocks BootWatch::Now() const {
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start_;
  return {.wallSeconds = wall.count(), .cpuSeconds = ProcessCpuSeconds(), .frame = frame_};
}

void BootWatch::EnterHostStage(std::string name) {
  progress_.Finish();
  // Copied here because name is moved into the timeline below; StopRun and Finish name this stage.
  current_ = name;
  BootClocks now = Now();
  // The process's CPU clock starts with the process: the first stage counts everything before it.
  if (timeline_.Stages().empty()) now.cpuSeconds = 0;
  timeline_.Enter(std::move(name), now);
}

void BootWatch::OnStage(BootStage stage) {
  EnterHostStage(std::string(BootStageName(stage)));
}

void BootWatch::OnProgress(BootStage stage, const BootProgress& progress) {
  progress_.Report(stage, progress);
}

void BootWatch::OnStop(BootStage stage, const std::string& reason) {
  // Later stops are ignored, so the reason printed is the first one. The stage comes from the
  // caller here, from current_ in StopRun.
  if (!stop_) stop_ = Stop{std::string(BootStageName(stage)), reason};
}

void BootWatch::StopRun(const std::string& reason) {
  if (!stop_) stop_ = Stop{current_, reason};
}

void BootWatch::OnScriptsStarted() {
  // A repeated start changes nothing: frame and time stay those of the first.
  if (scriptsStarted_) return;
  scriptsStarted_ = true;
  scriptsStartFrame_ = frame_;
  scriptsStartSeconds_ = Now().wallSeconds;
  EnterHostStage("scripts running");
}

int BootWatch::Finish() {
  // Must come before the table, or the last held-back progress would not be written above it.
  progress_.Finish();
  timeline_.Close(Now());
  std::string table = timeline_.Table();
  // Line adds its own newline, so the table's last one goes.
  if (table.ends_with('\n')) table.pop_back();
  console_.Line(table);
  // Tested first: a stop after the scripts started still gives exit code 1.
  if (stop_) {
    base::Log::Error(kDomain, "the boot stopped at the {0}: {1}", stop_->stage, stop_->reason);
    return 1;
  }
  if (!scriptsStarted_) {
    base::Log::Error(kDomain, "the run ended after {0} frames at the {1}, before main.LuaStart ran", frame_,
                     current_);
    return 1;
  }
  // Not through the log: the boot may have set its filter to errors only.
  console_.Line(base::Format(base::Culture::Invariant(),
                             "keel run: main.LuaStart ran after {0:F3} s, at frame {1}", scriptsStartSeconds_,
                             scriptsStartFrame_));
  return 0;
}

}  // namespace app
