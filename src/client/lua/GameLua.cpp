/*
 * Runs the client's Lua scripts from packs held in memory. InputBytes fills two dictionaries, Init
 * opens the state and requires the entry modules through TakeModule, Start hands control to
 * main.LuaStart, and Dispose or Shutdown ends the run. A module's bytes leave the dictionaries
 * when they are handed out, so a second Init needs the packs read again. Functions taken from the
 * state refer into it and are dropped before it closes. Host events reach the scripts as small
 * chunks through DoString.
 */
#include "client/lua/GameLua.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "client/ClientRegistration.h"
#include "client/boot/BootStages.h"
#include "client/config/GameConst.h"
#include "client/files/ZipHelper.h"
#include "client/lua/Messenger.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "script/Class.h"
#include "script/Error.h"
#include "script/LuaFunction.h"
#include "script/LuaTable.h"
#include "script/LuaValue.h"

namespace {

constexpr std::string_view kChunkName = "chunk";
constexpr std::string_view kFixHostModule = "FixHost/FixHost";
// Names both the module that Init requires and the global table that MainFunction looks in.
constexpr std::string_view kMainModule = "main";
constexpr std::string_view kMissingModule = "不存在 lua：";

// Runs the bridge's per-frame tick for whatever state the host holds; one per world, kept across scene
// loads, and idle while there is no state.
class GameLuaTicker : public engine::Component {
  KEEL_COMPONENT(GameLuaTicker, engine::Component)

 protected:
  void OnLateUpdate() override {
    // The state is fetched anew each frame, so one ticker serves whichever state a later Init
    // opens.
    if (script::LuaState* state = GameLua::Instance().GetLuaEnv()) state->Tick();
  }
};
KEEL_REGISTER_COMPONENT(GameLuaTicker, "GameLuaTicker")

// Null once the world that held it is gone; the next Init then makes one in the world running then.
engine::Ref<engine::Node> ticker;

void EnsureTicker() {
  if (ticker) return;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) {
    base::Log::Warning("GameLua", "no world is running, so nothing ticks the Lua state each frame");
    return;
  }
  engine::Node& node = world->CreateNode("GameLua");
  node.AddComponent<GameLuaTicker>();
  node.KeepAcrossSceneLoads();
  ticker = node;
}

// main[name] as a host function; empty when the scripts set no table `main` or no such function in it.
template <class Signature>
std::function<Signature> MainFunction(const script::LuaState& state, std::string_view name) {
  // Read as a plain value and tested first, since a script may set main, or a member of it, to
  // something that is neither a table nor a function.
  const auto main = state.GetGlobal<script::LuaValue>(kMainModule);
  if (main.GetType() != script::LuaValue::Type::Table) return {};
  const auto function = main.As<script::LuaTable>().Get<script::LuaValue>(name);
  if (function.GetType() != script::LuaValue::Type::Function) return {};
  return function.As<std::function<Signature>>();
}

// Tests the parts of the path without touching the disk: "a/../b.lua" is refused although it would
// stay below the data path, while "a..b.lua" passes because ".." has to be a whole part.
bool ClimbsOrIsAbsolute(const std::filesystem::path& path) {
  if (path.has_root_path()) return true;
  for (const std::filesystem::path& part : path) {
    if (part == "..") return true;
  }
  return false;
}

}  // namespace

// Closes the state without calling main.Dispose; scripts that need their own ending depend on
// Dispose or Shutdown having run.
GameLua::~GameLua() {
  CloseState();
}

bool GameLua::InputBytes(const std::optional<base::Bytes>& lua_bytes, bool ClearDict) {
  if (!lua_bytes) {
    base::Log::Error("GameLua", "InputBytes: the script pack could not be read; no modules were taken");
    return false;
  }
  // Emptying also refills the chunk-layer budget; packs added without ClearDict share what is left
  // of it.
  if (ClearDict) EmptyDictionaries();
  return ScriptPack::ReadInto(base::ByteView(*lua_bytes), lua_dict, lua_encrypt_dict).Ok();
}

void GameLua::Init() {
  if (RefusedDuringCall("Init")) return;
  CloseState();
  luaenv = std::make_unique<script::LuaState>(ClientBinder());
  // A state that did not open is dropped, so GetLuaEnv gives null and Start reports the missing
  // state.
  if (!luaenv->IsOpen()) {
    luaenv.reset();
    return;
  }
  EnsureTicker();
  // Handler and loader go in before the first require, because the modules' own code runs inside
  // it and may call os.exit or require others.
  if (exitHandler_) luaenv->SetExitHandler(exitHandler_);
  luaenv->SetModuleLoader([this](const std::string& name) { return TakeModule(name); });
  // The names travel as values: pasted into a chunk's source, a quote in a name would change the code.
  const auto require = luaenv->GetGlobal<script::LuaFunction>("require");
  // If either module raises, the state stays open and drs stays empty, as CloseState left it.
  require.Call(std::string(kFixHostModule));
  require.Call(std::string(kMainModule));
  drs = MainFunction<std::string()>(*luaenv, "traceback");
}

void GameLua::Start() {
  if (!luaenv) {
    base::Log::Error("GameLua", "Start: there is no Lua state; Init comes first");
    return;
  }
  // Taken before LuaStart runs, so Dispose can still call it when LuaStart is absent or raises.
  LuaDispose = MainFunction<void()>(*luaenv, "Dispose");
  const auto start = MainFunction<void()>(*luaenv, "LuaStart");
  if (!start) {
    base::Log::Warning("GameLua",
                       "Start: there is no function main.LuaStart (is main a global table?), so the scripts "
                       "do not start");
    return;
  }
  BootStages::Enter(BootStage::LuaStart);
  start();
  BootStages::ScriptsStarted();
}

void GameLua::Dispose() {
  DisposeWith({});
}

void GameLua::Shutdown() {
  DisposeWith([this] {
    Messenger::eventTable.clear();
    Messenger::permanentMessages.clear();
    // This instance is spared because one of its own methods is still running.
    SingleInstances::ReleaseAllBut(this);
  });
}

bool GameLua::RefusedDuringCall(std::string_view operation) const {
  if (!luaenv || !luaenv->IsCallUnderWay()) return false;
  base::Log::Error("GameLua",
                   "{0}: refused while a call into the Lua state is under way; the state stays as it is",
                   operation);
  return true;
}

void GameLua::DisposeWith(const std::function<void()>& beforeClose) {
  if (RefusedDuringCall("Dispose")) return;
  const auto closeAndEmpty = [&] {
    if (beforeClose) beforeClose();
    CloseState();
    EmptyDictionaries();
  };
  try {
    // The copy lives only inside this if, so its reference to the script function is gone before
    // the state closes, also when the call raises.
    if (const auto dispose = LuaDispose) dispose();
  } catch (...) {
    closeAndEmpty();
    throw;
  }
  closeAndEmpty();
}

script::LuaState* GameLua::GetLuaEnv() const {
  return luaenv.get();
}

void GameLua::SetExitHandler(script::LuaState::ExitHandler handler) {
  exitHandler_ = std::move(handler);
}

std::optional<base::Bytes> GameLua::LoadLua(const std::string& filepath) {
  return GetBytesFromBundle(filepath);
}

// Drops the reason for a failure, which has been logged by then; the state's own loader calls
// TakeModule directly and so keeps it.
std::optional<base::Bytes> GameLua::GetBytesFromBundle(const std::string& filepath) {
  base::Result<base::Bytes> bytes = TakeModule(filepath);
  if (!bytes) return std::nullopt;
  return std::move(bytes).Value();
}

base::Result<base::Bytes> GameLua::TakeModule(const std::string& filepath) {
  const auto found = lua_dict.find(filepath);
  if (found == lua_dict.end()) {
    base::Log::Error("", std::string(kMissingModule) + filepath);
    return base::Result<base::Bytes>::Fail("no module '" + filepath + "' in the script packs");
  }
  const auto flag = lua_encrypt_dict.find(filepath);
  const bool enciphered = flag != lua_encrypt_dict.end() && flag->second;
  // The plain bytes can be moved out because the entry is erased below; a plain module is not
  // charged to the budget.
  base::Result<base::Bytes> bytes =
      enciphered ? Unlayer(filepath, found->second) : base::Result<base::Bytes>(std::move(found->second));
  // A module refused here stays, so that every require of it names this cause rather than a module that
  // is not there.
  if (!bytes) return bytes;
  lua_dict.erase(found);
  if (flag != lua_encrypt_dict.end()) lua_encrypt_dict.erase(flag);
  return bytes;
}

bool GameLua::RemoveChunkLayer(const std::string& filepath) {
  const auto found = lua_dict.find(filepath);
  if (found == lua_dict.end()) {
    base::Log::Error("GameLua", "RemoveChunkLayer: no module '{0}' in the script packs", filepath);
    return false;
  }
  const auto flag = lua_encrypt_dict.find(filepath);
  if (flag == lua_encrypt_dict.end() || !flag->second) return true;
  // Decoding is charged to the budget here and not again at the later require, which finds the
  // flag cleared.
  base::Result<base::Bytes> bytes = Unlayer(filepath, found->second);
  if (!bytes) return false;
  // Bytes and flag change together: with the flag left true, TakeModule would decode bytes that
  // are already plain.
  found->second = std::move(bytes).Value();
  flag->second = false;
  return true;
}

base::Result<base::Bytes> GameLua::Unlayer(const std::string& filepath, const base::Bytes& stored) {
  const auto refuse = [](const std::string& reason) {
    base::Log::Error("GameLua", reason);
    return base::Result<base::Bytes>::Fail(reason);
  };
  std::optional<base::Bytes> bytes = ZipHelper::Decompress(stored);
  if (!bytes) {
    return refuse(base::Format(
        "module '{0}' is in the script packs but does not leave the chunk layer: its bytes are damaged or "
        "the chunk key differs",
        filepath));
  }
  // Compared before subtracting, since the unsigned budget would wrap. With 100 of the 128 MiB
  // used, 28 are left: a module of 30 MiB is refused and charges nothing, one of 20 passes and
  // leaves 8.
  if (bytes->size() > chunkLayerBytesLeft_) {
    return refuse(
        base::Format("module {0} is refused: its {1} plain bytes pass the {2} left of the packs' chunk-layer "
                     "budget of {3} "
                     "bytes",
                     filepath, bytes->size(), chunkLayerBytesLeft_, kMaxChunkLayerBytes));
  }
  chunkLayerBytesLeft_ -= bytes->size();
  return std::move(*bytes);
}

void GameLua::EmptyDictionaries() {
  lua_dict.clear();
  lua_encrypt_dict.clear();
  chunkLayerBytesLeft_ = kMaxChunkLayerBytes;
}

void GameLua::DoString(std::string_view str) {
  if (script::LuaState* state = Instance().GetLuaEnv()) state->DoString(str, kChunkName);
}

void GameLua::CallApplicationPause(bool pause) {
  // The chunk indexes main unchecked, so a host event sent before the scripts have set that table
  // raises a Lua error that reaches the caller.
  DoString(pause ? "main.OnHostEvent_ApplicationPause(true);" : "main.OnHostEvent_ApplicationPause(false);");
}

void GameLua::CallApplicationLowMemory() {
  DoString("main.OnHostEvent_LowMem();");
}

void GameLua::CallOpenGM() {
  DoString("main.OnHostEvent_OpenGm();");
}

void GameLua::CallUnClickLimit() {
  DoString("main.OnHostEvent_UnClickLimit();");
}

void GameLua::CallUnloadUIView() {
  DoString("main.OnHostEvent_UnUnloadUIView();");
}

void GameLua::Traceback() {
  if (GameConst::UseLog) DoString("Log.error(debug.traceback())");
}

void GameLua::TracebackLog() {
  if (GameConst::UseLog) DoString("Log.log(debug.traceback())");
}

void GameLua::RunFile(const std::string& path) {
  const auto refuse = [&](std::string_view why) {
    base::Log::Error("GameLua", "RunFile: {0} is not run: {1}", path, why);
  };
  // An empty path would name the data directory itself.
  if (path.empty() || ClimbsOrIsAbsolute(path)) {
    refuse("only files below the application's data path are run");
    return;
  }
  engine::World* world = engine::World::CurrentOrNull();
  if (!world || world->App().Facts().dataPath.empty()) {
    refuse("the application's data path is not set");
    return;
  }
  const std::filesystem::path file = std::filesystem::path(world->App().Facts().dataPath) / path;
  // The error_code overload reports a failed lookup as false and does not throw.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    refuse(base::Format("{0} is not a file", file.string()));
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    refuse(base::Format("{0} cannot be read", file.string()));
    return;
  }
  DoString(text);
}

std::string GameLua::GetTraceback() {
  const auto traceback = drs;
  if (!traceback) return {};
  try {
    return traceback();
  } catch (const script::Error& e) {
    base::Log::Error("GameLua", "GetTraceback: main.traceback failed: {0}", e.what());
    return {};
  }
}

void GameLua::CloseState() {
  // Emptied first, so that the tick below can release these references while the state is still
  // open.
  LuaDispose = nullptr;
  drs = nullptr;
  if (!luaenv) return;
  luaenv->Tick();
  luaenv->Close();
  luaenv.reset();
}
