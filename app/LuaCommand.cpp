// keel lua PACK [--frames N] [--data DIR]: runs a script pack in a headless world. The pack passes
// through the file layer, GameLua reads it, creates the state and starts the scripts; then frames of
// 1/60 s are stepped until the scripts call engine.Application.Quit() or N frames (600) have run, and the
// scripts are disposed as on application quit. Every log line goes to standard output. Exit code 1 when
// the pack cannot be read or a script error reached the host; 0 otherwise.
//
// This is a development host: the log switch (GameConst::UseLog) is on, so the scripts' log calls show.
// Without --data the preference store lives in a temporary folder, removed afterwards.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "Commands.h"
#include "base/Format.h"
#include "base/Log.h"
#include "client/ClientRegistration.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/files/FileUtils.h"
#include "client/lua/GameLua.h"
#include "client/net/headless/HeadlessNetServices.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/web/WebRequestService.h"
#include "script/Error.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameDelta = 1.0 / 60.0;
constexpr int kDefaultFrames = 600;

// The host's output is one stream, so that lines keep their order whatever their level.
class StdoutLogSink : public base::LogSink {
 public:
  void Write(const base::LogEntry& entry) override {
    std::fprintf(stdout, "[%s] %s\n", base::LogLevelName(entry.level), entry.Line().c_str());
    std::fflush(stdout);
  }
};

struct Options {
  std::string pack;
  int frames = kDefaultFrames;
  std::string data;
};

std::optional<Options> ParseOptions(std::span<const std::string> args, std::string& problem) {
  Options options;
  bool havePack = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--frames" || word == "--data") {
      if (i + 1 == args.size()) {
        problem = word + " takes a value";
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (word == "--data") {
        options.data = value;
        continue;
      }
      char* end = nullptr;
      const long frames = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || frames < 0 || frames > 1'000'000'000) {
        problem = "--frames takes a count of frames, not " + value;
        return std::nullopt;
      }
      options.frames = static_cast<int>(frames);
    } else if (word.starts_with("--") || havePack) {
      problem = "unexpected " + word;
      return std::nullopt;
    } else {
      options.pack = word;
      havePack = true;
    }
  }
  if (!havePack) {
    problem = "no PACK given";
    return std::nullopt;
  }
  return options;
}

// The given data folder, or a fresh temporary one that goes away with this object.
class DataFolder {
 public:
  explicit DataFolder(const std::string& given) {
    if (!given.empty()) {
      path_ = fs::absolute(given);
      return;
    }
    std::string pattern = (fs::temp_directory_path() / "keel-lua-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      path_ = pattern;
      temporary_ = true;
    }
  }
  ~DataFolder() {
    std::error_code error;
    if (temporary_) fs::remove_all(path_, error);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Empty when no temporary folder could be made.
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  bool temporary_ = false;
};

std::optional<base::Bytes> ReadPack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    base::Log::Error("keel lua", "cannot open the pack {0}", path);
    return std::nullopt;
  }
  const base::Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    base::Log::Error("keel lua", "cannot read the pack {0}", path);
    return std::nullopt;
  }
  std::optional<base::Bytes> content = FileUtils::DecrpytFileBytes(file);
  if (!content) base::Log::Error("keel lua", "the pack {0} has no readable content", path);
  return content;
}

// Runs a host call into the scripts; a script error that reaches it is logged and makes the exit code 1.
template <class F>
bool RunScripts(const char* what, F&& call) {
  try {
    call();
    return true;
  } catch (const script::Error& e) {
    base::Log::Error("keel lua", "{0} failed: {1}", what, e.what());
    return false;
  }
}

int RunPack(const Options& options, const fs::path& data) {
  engine::World world;
  engine::PlatformFacts& facts = world.App().Facts();
  facts.persistentDataPath = data.string();
  facts.dataPath = data.string();
  facts.packagePath = fs::absolute(options.pack).parent_path().string();
  RegisterClientTypes();

  base::Result<std::shared_ptr<platform::PreferenceStore>> store = platform::PreferenceStore::Open(data);
  if (!store) {
    base::Log::Error("keel lua", "no preference store in {0}: {1}", data.string(), store.Error());
    return 1;
  }
  platform::PreferenceStore::SetCurrent(*store);
  platform::WebRequestService web(world);
  platform::WebRequestService::SetCurrent(&web);
  net::HeadlessNetServices services(world);
  world.CreateNode("HostRunner").AddComponent<HostRunner>();

  GameLua& lua = GameLua::Instance();
  bool ok = lua.InputBytes(ReadPack(options.pack), true);
  ok = ok && RunScripts("Init", [&] { lua.Init(); }) && RunScripts("Start", [&] { lua.Start(); });
  if (ok) {
    int frame = 0;
    while (frame < options.frames && !world.App().QuitRequested()) {
      world.Step(kFrameDelta);
      ++frame;
    }
    base::Log::Info(
        "keel lua",
        world.App().QuitRequested() ? "the scripts quit after {0} frames" : "{0} frames ran without a quit",
        frame);
    world.App().RaiseQuit();
  }
  // As the restart does: the timers let go of the scripts' functions before the state closes.
  world.Timers().DestroyAll();
  ok = RunScripts("Dispose", [&] { lua.Dispose(); }) && ok;

  platform::WebRequestService::SetCurrent(nullptr);
  (*store)->Save();
  platform::PreferenceStore::SetCurrent(nullptr);
  return ok ? 0 : 1;
}

}  // namespace

int RunLuaCommand(std::span<const std::string> args) {
  std::string problem;
  const std::optional<Options> options = ParseOptions(args, problem);
  if (!options) {
    std::cerr << "keel lua: " << problem << "\nusage: keel " << kLuaUsage << '\n';
    return 1;
  }
  base::Log::RemoveAllSinks();
  base::Log::AddSink(std::make_shared<StdoutLogSink>());
  GameConst::UseLog = true;
  base::Log::SetFilter(base::Log::Filter::All);

  const DataFolder data(options->data);
  if (data.Path().empty()) {
    base::Log::Error("keel lua", "cannot make a temporary data folder");
    return 1;
  }
  return RunPack(*options, data.Path());
}

}  // namespace app
