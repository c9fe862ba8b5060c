// keel lua PACK: runs a script pack in a headless world, as the game start does: the pack passes through
// the file layer, GameLua reads it, creates the state (FixHost/FixHost, then main) and starts the scripts
// (main.LuaStart); then frames of 1/60 s are stepped until the scripts call engine.Application.Quit() or
// N frames (600) have run, and the scripts are shut down as on application quit (main.Dispose). The world
// holds what the boot scene keeps for the scripts: HostRunner, GameConfigLoader and RoutineRunner.
//
// Every line goes to standard output. Exit code: 1 when the pack cannot be read or any error was logged
// during the run (a script error in a callback, a routine or a component included); the code given to
// os.exit, which ends the run at once; 1 when --timeout ran out; 0 otherwise.
//
// This is a development host: the log switch (GameConst::UseLog) is on, so the scripts' log calls show.
// Without --data the preference store lives in a temporary folder, removed afterwards.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Commands.h"
#include "Console.h"
#include "ConsoleLogSink.h"
#include "DataFolder.h"
#include "LuaOptions.h"
#include "Screenshot.h"
#include "Watchdog.h"
#include "base/Format.h"
#include "base/Log.h"
#include "client/ClientRegistration.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/core/RoutineRunner.h"
#include "client/files/FileUtils.h"
#include "client/lua/GameLua.h"
#include "client/lua/ScriptPack.h"
#include "client/net/headless/HeadlessNetServices.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "platform/PosixFile.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/web/WebRequestService.h"
#include "script/Error.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameDelta = 1.0 / 60.0;
constexpr std::string_view kDomain = "keel lua";

// For a run that ends the process where it stands (os.exit, --timeout): nothing else unwinds, so the
// temporary folder goes here.
[[noreturn]] void EndProcess(int code, DataFolder& data) {
  data.Remove();
  std::fflush(stdout);
  std::_Exit(code);
}

// The pack's content below its file layer. Null, logged, for a file that cannot be read; and with one
// line, before anything else is written, for one that holds no script pack under this key: its file
// layer does not decipher, or not even its first record reads. (The file layer's own complaint is held
// back for that line; a pack that reads lets it through.)
std::optional<base::Bytes> ReadPack(const std::string& path, const std::shared_ptr<base::LogSink>& out) {
  const base::Result<base::Bytes> file = platform::PosixFile::ReadWhole(path);
  if (!file) {
    base::Log::Error(kDomain, file.Error());
    return std::nullopt;
  }
  const auto held = std::make_shared<base::CaptureLogSink>();
  base::Log::RemoveSink(out);
  base::Log::AddSink(held);
  std::optional<base::Bytes> content = FileUtils::DecrpytFileBytes(*file);
  base::Log::RemoveSink(held);
  base::Log::AddSink(out);
  if (!content || ScriptPack::Parse(*content).pack.records.empty()) {
    base::Log::Error(kDomain, "{0}: not a script pack, or the key differs: see --key", path);
    return std::nullopt;
  }
  for (const base::LogEntry& entry : held->Entries()) base::Log::Write(entry.level, entry.domain, entry.text);
  return content;
}

// Runs a host call into the scripts; a script error that reaches it is logged.
template <class F>
bool RunScripts(const char* what, F&& call) {
  try {
    call();
    return true;
  } catch (const script::Error& e) {
    base::Log::Error(kDomain, "{0} failed: {1}", what, e.what());
    return false;
  }
}

// The kept nodes of the boot scene that scripts reach.
void AddBootNodes(engine::World& world) {
  world.CreateNode("HostRunner").AddComponent<HostRunner>();
  world.CreateNode("GameConfigLoader").AddComponent<GameConfigLoader>();
  engine::Node& routines = world.CreateNode("RoutineRunner");
  routines.AddComponent<RoutineRunner>();
  routines.KeepAcrossSceneLoads();
}

void RunFrames(engine::World& world, const LuaOptions& options) {
  int frame = 0;
  bool shot = options.screenshot.empty();
  while (frame < options.frames && !world.App().QuitRequested()) {
    world.Step(kFrameDelta);
    ++frame;
    if (!shot && frame == options.atFrame) {
      SaveScreenshot(world, options.screenshot);
      shot = true;
    }
  }
  if (!shot) {
    if (options.atFrame > 0) {
      base::Log::Warning(kDomain,
                         "the run ended after {0} frames, before frame {1}; the screenshot shows the last",
                         frame, options.atFrame);
    }
    SaveScreenshot(world, options.screenshot);
  }
  if (world.App().QuitRequested()) {
    base::Log::Info(kDomain, "the scripts quit after {0} frames", frame);
  } else {
    base::Log::Info(kDomain, "{0} frames ran without a quit", frame);
  }
  world.App().RaiseQuit();
}

void RunPack(const LuaOptions& options, DataFolder& data, const std::shared_ptr<base::LogSink>& out) {
  engine::World world;
  engine::PlatformFacts& facts = world.App().Facts();
  facts.persistentDataPath = data.Path().string();
  facts.dataPath = data.Path().string();
  facts.packagePath = fs::absolute(options.pack).parent_path().string();
  RegisterClientTypes();

  base::Result<std::shared_ptr<platform::PreferenceStore>> store =
      platform::PreferenceStore::Open(data.Path());
  if (!store) {
    base::Log::Error(kDomain, "no preference store in {0}: {1}", data.Path().string(), store.Error());
    return;
  }
  platform::PreferenceStore::SetCurrent(*store);
  platform::WebRequestService web(world);
  platform::WebRequestService::SetCurrent(&web);
  net::HeadlessNetServices services(world);
  AddBootNodes(world);

  GameLua& lua = GameLua::Instance();
  lua.SetExitHandler([&data, prefs = *store](int code) {
    base::Log::Info(kDomain, "the scripts called os.exit({0})", code);
    prefs->Save();
    EndProcess(code, data);
  });
  const std::optional<base::Bytes> content = ReadPack(options.pack, out);
  if (content && lua.InputBytes(content, true) && RunScripts("Init", [&] { lua.Init(); }) &&
      RunScripts("Start", [&] { lua.Start(); })) {
    RunFrames(world, options);
  }
  // As the restart does: the timers let go of the scripts' functions before the state closes.
  world.Timers().DestroyAll();
  RunScripts("Dispose", [&] { lua.Shutdown(); });

  platform::WebRequestService::SetCurrent(nullptr);
  (*store)->Save();
  platform::PreferenceStore::SetCurrent(nullptr);
}

}  // namespace

int RunLuaCommand(std::span<const std::string> args) {
  std::string problem;
  const std::optional<LuaOptions> options = ParseLuaOptions(args, problem);
  if (!options) {
    std::printf("[error] keel lua: %s\n%s", problem.c_str(), LuaHelpText().c_str());
    return 1;
  }
  if (options->help) {
    std::printf("%s", LuaHelpText().c_str());
    return 0;
  }
  // One stream, so that lines keep their order whatever their level; any error makes the exit code 1.
  static Console console(stdout, false);
  const auto sink = std::make_shared<ConsoleLogSink>(console);
  base::Log::RemoveAllSinks();
  base::Log::AddSink(sink);
  GameConst::UseLog = true;
  base::Log::SetFilter(base::Log::Filter::All);
  if (options->key) FileUtils::FILE_ENCRYPT_KEY = *options->key;

  DataFolder data(options->data);
  if (data.Path().empty()) {
    base::Log::Error(kDomain, "cannot make a temporary data folder");
    return 1;
  }
  const Watchdog watchdog(options->timeoutSeconds, [&data, seconds = options->timeoutSeconds] {
    base::Log::Error(kDomain, "the run took longer than {0} seconds (--timeout); ended", seconds);
    EndProcess(1, data);
  });
  RunPack(*options, data, sink);
  return sink->Errors() == 0 ? 0 : 1;
}

}  // namespace app
