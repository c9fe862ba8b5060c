// What a host can watch of the boot: the stage the boot enters (the one before ends there), the progress
// of the long stages (first-run unpacking, the update download), why it cannot go on, and that the
// scripts' main.LuaStart has run. The boot reports; a host that wants to hear sets one observer.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class BootStage {
  StartupConfig,  // the path map and "config2.json"
  Sdk,            // the splash, the publisher SDK's release
  GameConfig,     // the game configuration, the HTTP client, the local version list
  Splash,         // the default background, the end of the splash
  Unpack,         // the first-run unpacking
  VersionCheck,   // the version check and the server's list
  Download,       // the update download
  GameStart,      // the bundle manager, the asset cache, the main scene
  LuaPack,        // the Lua pack and the Lua state
  Tables,         // the table packs
  LuaStart,       // main.LuaStart
};

std::string_view BootStageName(BootStage stage);

struct BootProgress {
  int filesDone = 0;
  int filesTotal = 0;
  std::uint64_t bytesDone = 0;
  std::uint64_t bytesTotal = 0;  // 0: not known
};

class BootObserver {
 public:
  virtual ~BootObserver() = default;
  virtual void OnStage(BootStage stage) = 0;
  virtual void OnProgress(BootStage stage, const BootProgress& progress) = 0;
  // `reason` names the file or input and what is wrong with it.
  virtual void OnStop(BootStage stage, const std::string& reason) = 0;
  virtual void OnScriptsStarted() = 0;
};

class BootStages {
 public:
  // Null: nobody listens. The observer outlives its registration.
  static void SetObserver(BootObserver* observer);

  static void Enter(BootStage stage);
  static void Progress(BootStage stage, const BootProgress& progress);
  static void Stop(BootStage stage, const std::string& reason);
  static void ScriptsStarted();

 private:
  inline static BootObserver* observer_ = nullptr;
};
