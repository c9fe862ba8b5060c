// keel run --package DIR --data DIR: boots the game from a package folder in a headless world. The
// package's build scenes are registered and the launch scene (build index 0) is loaded; its components run
// the boot (start-up configuration, SDK, game configuration, first-run unpacking, version check, update
// download, game start) while frames of 1/60 s are stepped back to back, until the scripts' main.LuaStart
// has run and the scripts quit, or N frames have run. A stage that cannot go on ends the run at once.
// Long stages show a progress line; the end prints the boot's timeline and the outcome.
//
// Every line goes to standard output. Exit code 0 only when main.LuaStart ran.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "BootWatch.h"
#include "Commands.h"
#include "Console.h"
#include "ConsoleLogSink.h"
#include "HeadlessPlayer.h"
#include "PackageScenes.h"
#include "RunOptions.h"
#include "base/Log.h"
#include "client/ClientRegistration.h"
#include "client/boot/BootStages.h"
#include "client/lua/GameLua.h"
#include "client/net/GameNet.h"
#include "client/net/headless/HeadlessNetServices.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/web/WebRequestService.h"
#include "script/Error.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameDelta = 1.0 / 60.0;
constexpr std::string_view kDomain = "keel run";
// Without --frames, scripts that never quit still end the run this many frames after main.LuaStart.
constexpr int kFramesAfterStart = 600;

bool FramesLeft(const RunOptions& options, const BootWatch& watch, int frame) {
  if (options.frames > 0) return frame < options.frames;
  return !watch.ScriptsStarted() || watch.FramesSinceScriptsStarted() < kFramesAfterStart;
}

void StepFrames(engine::World& world, const RunOptions& options, BootWatch& watch, Console& console) {
  HeadlessPlayer player(console);
  int frame = 0;
  while (FramesLeft(options, watch, frame) && !world.App().QuitRequested() && !watch.Stopped()) {
    world.Step(kFrameDelta);
    watch.SetFrame(++frame);
    if (watch.ScriptsStarted()) continue;
    if (const std::optional<std::string> unanswered = player.Answer())
      watch.StopRun("the start-up alert waits for a player: \"" + *unanswered + "\"");
  }
  if (watch.ScriptsStarted() && !world.App().QuitRequested())
    base::Log::Warning(kDomain, "the scripts did not quit within {0} frames after main.LuaStart",
                       watch.FramesSinceScriptsStarted());
  world.App().RaiseQuit();
}

// As a restart does: the timers let go of the scripts' functions, then main.Dispose runs and the state
// closes.
void ShutDownScripts(engine::World& world) {
  world.Timers().DestroyAll();
  try {
    GameLua::Instance().Shutdown();
  } catch (const script::Error& e) {
    base::Log::Error(kDomain, "main.Dispose failed: {0}", e.what());
  }
}

int Boot(const RunOptions& options, BootWatch& watch, Console& console) {
  engine::World world;
  engine::PlatformFacts& facts = world.App().Facts();
  facts.persistentDataPath = fs::absolute(options.data).lexically_normal().string();
  facts.dataPath = facts.persistentDataPath;
  facts.packagePath = fs::absolute(options.package).lexically_normal().string();
  RegisterClientTypes();

  base::Result<std::shared_ptr<platform::PreferenceStore>> store =
      platform::PreferenceStore::Open(options.data);
  if (!store) {
    watch.StopRun("no preference store in " + options.data + ": " + store.Error());
    return watch.Finish();
  }
  platform::PreferenceStore::SetCurrent(*store);
  platform::WebRequestService web(world);
  platform::WebRequestService::SetCurrent(&web);
  net::HeadlessNetServices services(world);
  GameNet::HostServerUrl = options.server;
  GameLua::Instance().SetExitHandler([&watch, prefs = *store](int code) {
    base::Log::Info(kDomain, "the scripts called os.exit({0})", code);
    prefs->Save();
    watch.Finish();
    std::fflush(stdout);
    std::_Exit(code);
  });

  std::string problem;
  if (RegisterPackageScenes(world.SceneLoader(), options.package, problem) && world.SceneLoader().Load(0)) {
    StepFrames(world, options, watch, console);
  } else {
    watch.StopRun(problem.empty() ? "the launch scene (build index 0) does not load (the log says why)"
                                  : problem);
  }
  ShutDownScripts(world);
  platform::WebRequestService::SetCurrent(nullptr);
  (*store)->Save();
  platform::PreferenceStore::SetCurrent(nullptr);
  return watch.Finish();
}

}  // namespace

int RunRunCommand(std::span<const std::string> args) {
  std::string problem;
  const std::optional<RunOptions> options = ParseRunOptions(args, problem);
  if (options && options->help) {
    std::printf("%s", RunHelpText().c_str());
    return 0;
  }
  if (!options || !CheckRunFolders(*options, problem)) {
    std::printf("[error] keel run: %s\nusage: keel %.*s\n", problem.c_str(),
                static_cast<int>(kRunUsage.size()), kRunUsage.data());
    return 1;
  }
  static Console console(stdout, Console::IsTerminal(stdout));
  base::Log::RemoveAllSinks();
  base::Log::AddSink(std::make_shared<ConsoleLogSink>(console));
  base::Log::SetFilter(base::Log::Filter::All);

  static BootWatch watch(console);
  watch.EnterHostStage("host set-up");
  BootStages::SetObserver(&watch);
  const int code = Boot(*options, watch, console);
  BootStages::SetObserver(nullptr);
  return code;
}

}  // namespace app
