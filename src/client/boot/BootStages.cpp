/*
 * Passes each boot report straight on to the registered observer, on the caller's stack, and drops
 * it when there is none; nothing is stored, so an observer set late does not hear of earlier
 * stages.
 */
#include "client/boot/BootStages.h"

std::string_view BootStageName(BootStage stage) {
  switch (stage) {
    case BootStage::StartupConfig:
      return "start-up configuration";
    case BootStage::Sdk:
      return "publisher SDK";
    case BootStage::GameConfig:
      return "game configuration";
    case BootStage::Splash:
      return "splash";
    case BootStage::Unpack:
      return "first-run unpacking";
    case BootStage::VersionCheck:
      return "version check";
    case BootStage::Download:
      return "update download";
    case BootStage::GameStart:
      return "game start";
    case BootStage::LuaPack:
      return "Lua pack";
    case BootStage::Tables:
      return "table packs";
    case BootStage::LuaStart:
      return "main.LuaStart";
  }
  // Reached for a value outside the enumerators, for example a cast integer; a new stage needs its
  // own case above or gets this name too.
  return "unknown stage";
}

void BootStages::SetObserver(BootObserver* observer) {
  observer_ = observer;
}

void BootStages::Enter(BootStage stage) {
  if (observer_) observer_->OnStage(stage);
}

void BootStages::Progress(BootStage stage, const BootProgress& progress) {
  if (observer_) observer_->OnProgress(stage, progress);
}

void BootStages::Stop(BootStage stage, const std::string& reason) {
  if (observer_) observer_->OnStop(stage, reason);
}

void BootStages::ScriptsStarted() {
  if (observer_) observer_->OnScriptsStarted();
}
