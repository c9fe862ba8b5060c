// Owns one Lua state: the standard libraries, the native modules "ffi", "lpeg", "rapidjson" and "pb"
// (through package.preload, before any script runs), the bound classes of a Binder, IsNull, the hot-fix
// table and a host module loader. Runs chunks, reads and writes globals. Main thread only.
//
// Every call into the state is a protected call with a traceback handler: a Lua error reaches the caller
// as script::Error. References taken from the state (LuaTable, LuaFunction, LuaValue, delegates, host
// object boxes) carry its generation: once it is closed they do nothing but log, even when a new state
// has been opened since. Close a state before main returns: the hot-fix slots it clears are statics.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "base/Result.h"
#include "script/Binder.h"
#include "script/LuaFunction.h"
#include "script/LuaTable.h"
#include "script/LuaValue.h"
#include "script/Stack.h"

namespace script {

namespace detail {
struct StateCore;
}

class LuaState {
 public:
  // A module's bytes for `require(name)`, the name exactly as the script wrote it ("FixHost/FixHost" keeps
  // its slash, dots are not turned into slashes); or why the host has none, which require's message
  // shows ("no module 'x' in the pack", "module 'x' does not decode").
  using ModuleLoader = std::function<base::Result<base::Bytes>(const std::string& name)>;
  // What os.exit(code) does instead of ending the process at once; the host ends it in its own order.
  using ExitHandler = std::function<void(int code)>;

  // Opens a state with the classes of Binder::Global().
  LuaState();
  // Opens a state with the classes of `binder`, which must outlive the state.
  explicit LuaState(const Binder& binder);
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;
  ~LuaState();

  bool IsOpen() const;
  // A call from C++ into the state is running (the state cannot be closed until it returns).
  bool IsCallUnderWay() const;
  // Unique in the process for each state opened; 0 when the state could not be opened.
  std::uint64_t Generation() const;

  // Clears the hot-fix slots this state filled, then closes the state. Refused (logged) while a call into
  // the state is under way. Closing a closed state does nothing.
  void Close();
  // The per-frame tick: releases the registry references that C++ dropped since the last tick. Does
  // nothing while a call into the state is under way.
  void Tick();
  // A full garbage-collection cycle, after the tick's releases. Does nothing on a closed state.
  void CollectGarbage();

  // Runs `code` as a chunk named `chunkName` ("=name" and "@name" as Lua reads them) and returns every
  // result. A syntax error or a Lua error throws script::Error; a closed state logs and returns nothing.
  std::vector<LuaValue> DoString(std::string_view code, std::string_view chunkName);

  // Consulted by every require that package.preload does not answer (the native modules live there), with
  // the name exactly as written, before the file searchers; when it has no bytes they decide. The
  // bytes load under the chunk name "@" + name, so error messages read "FixHost/FixHost:3: ...". The
  // file searchers look only where package.path and package.cpath point, and both start empty: never the
  // current folder or the system's Lua folders, so a stray file on disk cannot stand in for a module.
  void SetModuleLoader(ModuleLoader loader);
  // Replaces os.exit: the handler receives the code (a number, true for 0, false for 1, 0 when absent)
  // and is expected to end the process. When it returns, os.exit raises an error in the script instead.
  void SetExitHandler(ExitHandler handler);

  // The global table; a null table when the state is closed.
  LuaTable Globals() const;
  LuaTable NewTable() const;
  template <class T>
  T GetGlobal(std::string_view name) const {
    return Globals().Get<T>(name);
  }
  template <class T>
  void SetGlobal(std::string_view name, const T& value) const {
    Globals().Set(name, value);
  }

 private:
  std::shared_ptr<detail::StateCore> core_;
};

}  // namespace script
