// The game start's fixture: the kept GameLogic of the first scene, a package built by keel-tool (the main
// scene with its loading screen in "res/scenes/main", the shader variants in "res/shader", the manifest),
// the script packs as files, the background updater ready to be released, and records of the analytics
// events and of the disk checks.
#pragma once

#include <string>
#include <vector>

#include "ScriptHost.h"
#include "client/boot/BootStages.h"
#include "client/boot/GameLogic.h"
#include "client/resources/ResourcesFixture.h"

namespace keel::test {

// Scripts that trace what they see: FixHost and main when required, main.LuaStart with whether the loading
// screen had finished and a table module's value.
Modules TracingScripts();

// What a host hears of the boot: "enter <stage>" and "stop <stage>: <reason>".
class BootStageLog : public BootObserver {
 public:
  void OnStage(BootStage stage) override { lines.push_back("enter " + std::string(BootStageName(stage))); }
  void OnProgress(BootStage, const BootProgress&) override {}
  void OnStop(BootStage stage, const std::string& reason) override {
    lines.push_back("stop " + std::string(BootStageName(stage)) + ": " + reason);
  }
  void OnScriptsStarted() override { lines.push_back("scripts started"); }

  std::vector<std::string> lines;
};

class GameStartTest : public ResourcesTest {
 protected:
  GameStartTest();
  ~GameStartTest() override;

  // The main scene (its bundle) and the shader variants, then the manifest of both.
  void BuildContent(bool withMainScene = true);
  // A script pack file below the package folder, or below the data folder.
  void WritePack(const std::string& file, const Modules& modules, bool enciphered = false,
                 bool downloaded = false);
  // The usual packs: the tracing scripts as "res/lua.res", a table pack and a split table pack.
  void WriteGamePacks();
  // Lets the game start past its first wait.
  void ReleaseBackgroundUpdater();

  std::vector<std::string> ScriptTrace();
  bool ScriptsStarted();
  // Every log line, for failure messages.
  std::string LogText();

  GameLogic* logic = nullptr;
  BootStageLog stages;
  std::vector<std::string> tracked;
  std::vector<double> diskChecks;
};

}  // namespace keel::test
