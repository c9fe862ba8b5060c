// Records what the boot tells its observer, as lines ("stage version check", "stop splash: why",
// "scripts started"); progress reports are kept apart. Registered while it lives.
#pragma once

#include <string>
#include <vector>

#include "client/boot/BootStages.h"

namespace keel::test {

class BootRecorder : public BootObserver {
 public:
  BootRecorder() { BootStages::SetObserver(this); }
  ~BootRecorder() override { BootStages::SetObserver(nullptr); }
  BootRecorder(const BootRecorder&) = delete;
  BootRecorder& operator=(const BootRecorder&) = delete;

  void OnStage(BootStage stage) override { events.push_back("stage " + std::string(BootStageName(stage))); }
  void OnProgress(BootStage, const BootProgress& report) override { progress.push_back(report); }
  void OnStop(BootStage stage, const std::string& reason) override {
    events.push_back("stop " + std::string(BootStageName(stage)) + ": " + reason);
  }
  void OnScriptsStarted() override { events.push_back("scripts started"); }

  std::vector<std::string> events;
  std::vector<BootProgress> progress;
};

}  // namespace keel::test
