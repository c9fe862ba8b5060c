// What `keel run` sees of the boot: it keeps the timeline of the stages, shows the progress of the long
// ones, and remembers where the boot stopped and why, or that main.LuaStart ran.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "BootTimeline.h"
#include "Console.h"
#include "ProgressLine.h"
#include "client/boot/BootStages.h"

namespace app {

class BootWatch : public BootObserver {
 public:
  struct Stop {
    std::string stage;
    std::string reason;
  };

  explicit BootWatch(Console& console);

  // The host's own stages ("host set-up"), beside the boot's.
  void EnterHostStage(std::string name);
  void SetFrame(int frame) { frame_ = frame; }
  // The host stops the run (an alert nobody can answer, a package it cannot use).
  void StopRun(const std::string& reason);

  void OnStage(BootStage stage) override;
  void OnProgress(BootStage stage, const BootProgress& progress) override;
  void OnStop(BootStage stage, const std::string& reason) override;
  void OnScriptsStarted() override;

  const std::optional<Stop>& Stopped() const { return stop_; }
  bool ScriptsStarted() const { return scriptsStarted_; }
  int FramesSinceScriptsStarted() const { return frame_ - scriptsStartFrame_; }
  const std::string& CurrentStage() const { return current_; }

  // Closes the timeline and prints it, then the outcome. The exit code: 0 when main.LuaStart ran.
  int Finish();

 private:
  BootClocks Now() const;

  Console& console_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  BootTimeline timeline_;
  ProgressReporter progress_;
  std::string current_;
  std::optional<Stop> stop_;
  bool scriptsStarted_ = false;
  int frame_ = 0;
  int scriptsStartFrame_ = 0;
  double scriptsStartSeconds_ = 0;
};

}  // namespace app
