// The script host: owns the process's one Lua state, keeps the script packs' modules until the scripts
// require them, starts and stops the scripts and relays host events to them as chunks. Main thread only.
//
// What the scripts provide: the modules "FixHost/FixHost" (required first) and "main" (required second),
// which sets the global table `main` with `LuaStart()`, `Dispose()`, `traceback()` -> text and the
// `OnHostEvent_...` functions of the event relays; and the global log table `Log` with `Log.log(text)` and
// `Log.error(text)`, which Traceback and TracebackLog write through.
//
// While a state exists, a component on the kept node "GameLua" runs the bridge's per-frame tick in the
// late-update phase of every frame, so the references C++ dropped during the frame are released.
//
// Lua errors are not caught here: a chunk, a required module or a script function that raises reaches
// the host caller of Init, Start, Dispose, DoString, RunFile, Traceback or an event relay as script::Error.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Result.h"
#include "client/core/Single.h"
#include "client/lua/ScriptPack.h"
#include "script/LuaState.h"

namespace script {
class Binder;
}

class GameLua : public Single<GameLua> {
 public:
  ~GameLua();
  GameLua(const GameLua&) = delete;
  GameLua& operator=(const GameLua&) = delete;

  // The plain bytes that the chunk layer may give all the modules of the packs read since the dictionaries
  // were last emptied: a large game's scripts and data tables come to tens of MiB, so this stops only a
  // hostile pack, whose few KiB could otherwise expand to gigabytes.
  static constexpr std::size_t kMaxChunkLayerBytes = std::size_t{128} << 20;

  // Module name -> bytes as read from the packs, and module name -> whether they are in the chunk layer.
  // A module leaves both once the loader has handed it out.
  ScriptPack::ModuleBytes lua_dict;
  ScriptPack::ModuleFlags lua_encrypt_dict;
  // main.Dispose, taken at Start.
  std::function<void()> LuaDispose;
  // main.traceback, taken at Init.
  inline static std::function<std::string()> drs;
  inline static bool _isDebugger = false;

  // Reads one pack into the dictionaries, emptied first with ClearDict; the last record of a name wins,
  // across packs too. False, logged, when there are no bytes at all; the dictionaries are then untouched.
  // Damage inside the pack is logged and keeps the records read before it.
  bool InputBytes(const std::optional<base::Bytes>& lua_bytes, bool ClearDict);
  // Closes a state that exists (keeping the dictionaries), opens one with the client's bindings and the
  // module loader, requires "FixHost/FixHost", then "main", and takes main.traceback. Refused, logged,
  // while a call into the current state is under way: the state could not close, and would be orphaned.
  void Init();
  // Takes main.Dispose, then calls main.LuaStart when it exists; its absence is logged, since the scripts
  // then never start. Without a state it logs and does nothing.
  void Start();
  // Calls main.Dispose when it was taken, then closes the state; empties the dictionaries in any case.
  // A Lua error in main.Dispose reaches the caller after the state is closed. Refused, logged, while a
  // call into the state is under way.
  void Dispose();
  // Dispose at the end of the process: after main.Dispose, and while the state and the log still exist,
  // empties the statics that hold script references (the messenger's event table, every other Single<T>
  // instance); then the state closes, which empties the hot-fix slots it filled.
  void Shutdown();
  // Null when there is no state.
  script::LuaState* GetLuaEnv() const;
  // What os.exit does in the states that Init opens from now on (LuaState::SetExitHandler); without a
  // handler it ends the process at once, as Lua's does.
  void SetExitHandler(script::LuaState::ExitHandler handler);
  // The module loader of the state: the name exactly as the script's require wrote it.
  std::optional<base::Bytes> LoadLua(const std::string& filepath);
  // Hands a module out once: its bytes without the chunk layer, and the module dropped from both
  // dictionaries. Null, logged, for a module in no pack, one whose chunk layer does not decode, and one
  // whose plain bytes pass what is left of kMaxChunkLayerBytes; the last two stay in the dictionaries,
  // so each later require reports the same cause.
  std::optional<base::Bytes> GetBytesFromBundle(const std::string& filepath);
  // Takes a module out of the chunk layer where it is held: its plain bytes are stored back with the flag
  // cleared, so that its require later costs nothing. True for a plain module too; false, logged, for a
  // module in no pack and for one refused as GetBytesFromBundle refuses it (it stays as it was).
  bool RemoveChunkLayer(const std::string& filepath);

  // Each runs as a chunk named "chunk" in the state, and does nothing while there is none.
  static void DoString(std::string_view str);
  static void CallApplicationPause(bool pause);
  static void CallApplicationLowMemory();
  static void CallOpenGM();
  static void CallUnClickLimit();
  static void CallUnloadUIView();
  // While GameConst::UseLog is set, writes debug.traceback() through Log.error, or through Log.log.
  static void Traceback();
  static void TracebackLog();
  // Runs the text file at this path below the application's data path. An absolute path or one that
  // climbs with ".." is refused with a logged error, as is a file that cannot be read.
  static void RunFile(const std::string& path);

  // main.traceback(), or empty text when it was not taken (no state). A Lua error inside it is logged
  // and gives empty text, since callers build log messages with it.
  static std::string GetTraceback();
  static bool IsDebugger() { return _isDebugger; }

 private:
  friend class Single<GameLua>;
  GameLua() = default;

  // Dispose, with `beforeClose` run between main.Dispose and the closing of the state.
  void DisposeWith(const std::function<void()>& beforeClose);
  // Logs and says so when a call into the state is under way.
  bool RefusedDuringCall(std::string_view operation) const;
  // Ticks once, closes the state, and forgets the functions taken from it.
  void CloseState();
  // The loader's answer: the module's bytes without the chunk layer, or why there are none.
  base::Result<base::Bytes> TakeModule(const std::string& filepath);
  // The plain bytes of an enciphered module's stored bytes, charged to the chunk-layer budget; or why
  // there are none (logged).
  base::Result<base::Bytes> Unlayer(const std::string& filepath, const base::Bytes& stored);
  void EmptyDictionaries();

  std::unique_ptr<script::LuaState> luaenv;
  script::LuaState::ExitHandler exitHandler_;
  std::size_t chunkLayerBytesLeft_ = kMaxChunkLayerBytes;
};

void RegisterGameLuaBindings(script::Binder& binder);
