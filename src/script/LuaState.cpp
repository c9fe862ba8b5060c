/*
 * Opens a Lua state, runs chunks in it and closes it again. The constructor creates the StateCore
 * that the Lua callbacks, the references and the call frames share, then installs the searcher and
 * the bound classes. Callbacks hold the core as a raw pointer, so it must outlive the Lua state.
 * Registry slots released by C++ collect in the core until Tick frees them between calls. A closed
 * or never opened state turns most operations into no-ops or empty results.
 */
#include "script/LuaState.h"

#include <lua.hpp>

#include <atomic>
#include <cstdlib>
#include <exception>

#include "base/Log.h"
#include "script/detail/CallFrame.h"
#include "script/detail/ClassTables.h"
#include "script/detail/HostObject.h"
#include "script/detail/HotfixTable.h"
#include "script/detail/StateCore.h"
#include "script/modules/NativeModules.h"

extern "C" int luaopen_lpeg(lua_State* L);

namespace script {

namespace {

// Shared by all states in the process. The increment comes before the use, so the first state gets
// 1 and 0 can mean "no state".
std::atomic<std::uint64_t> lastGeneration{0};

// Keeps the traceback where the protected call that it serves can read it, and hands back the message.
int MessageHandler(lua_State* L) {
  auto* core = static_cast<detail::StateCore*>(lua_touserdata(L, lua_upvalueindex(1)));
  // lua_isstring also accepts numbers, so error(42) passes as it is. A table with a __tostring
  // metamethod becomes that text; error(nil) becomes "(error object is a nil value)".
  if (!lua_isstring(L, 1)) {
    if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1)) {
      lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    lua_replace(L, 1);
  }
  // Level 1 starts the traceback at the function that raised the error, leaving out this handler.
  luaL_traceback(L, L, nullptr, 1);
  std::size_t size = 0;
  const char* traceback = lua_tolstring(L, -1, &size);
  // A C++ exception must not travel through Lua's frames; if the copy fails, only the traceback is
  // lost.
  try {
    core->lastTraceback.assign(traceback, size);
  } catch (const std::exception&) {
    core->lastTraceback.clear();
  }
  lua_settop(L, 1);
  return 1;
}

// Pushes the loaded chunk, or a note for require's message when the host has no such module; -1 with
// an error message pushed when the host's bytes do not load.
int LoadFromHost(lua_State* L, detail::StateCore& core) noexcept {
  std::size_t size = 0;
  const char* name = lua_tolstring(L, 1, &size);
  if (!name) return 0;
  try {
    const std::string module(name, size);
    if (!core.loader) {
      // A string result tells require to add the text to its final message and go on to the next
      // searcher, whereas a module that exists but does not load stops the search with an error.
      lua_pushfstring(L, "\n\tno module '%s' in the host loader", name);
      return 1;
    }
    const base::Result<base::Bytes> bytes = core.loader(module);
    if (!bytes) {
      lua_pushfstring(L, "\n\t%s", bytes.Error().c_str());
      return 1;
    }
    // The "@" makes Lua treat the rest as a source name, so messages from module "ui.main" begin
    // with "ui.main:" and the line.
    const std::string chunkName = "@" + module;
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes->data()), bytes->size(), chunkName.c_str()) !=
        0) {
      lua_pushfstring(L, "error loading module '%s' from the host loader:\n\t%s", name, lua_tostring(L, -1));
      return -1;
    }
    return 1;
  } catch (const std::exception& e) {
    lua_pushfstring(L, "the host loader failed on module '%s': %s", name, e.what());
    return -1;
  }
}

int SearchHost(lua_State* L) {
  auto* core = static_cast<detail::StateCore*>(lua_touserdata(L, lua_upvalueindex(1)));
  const int results = LoadFromHost(L, *core);
  // lua_error does not return and may skip C++ destructors, so it is raised only here, once
  // LoadFromHost has destroyed its strings and buffers.
  return results >= 0 ? results : lua_error(L);
}

// os.exit as the host wants it: the handler ends the process in the host's order.
int Exit(lua_State* L) {
  auto* core = static_cast<detail::StateCore*>(lua_touserdata(L, lua_upvalueindex(1)));
  int code = EXIT_SUCCESS;
  // As in os.exit, true or no argument means success, false means failure, and a number such as 3
  // is passed on as the code.
  if (lua_isboolean(L, 1)) {
    code = lua_toboolean(L, 1) ? EXIT_SUCCESS : EXIT_FAILURE;
  } else if (!lua_isnoneornil(L, 1)) {
    code = static_cast<int>(luaL_checkinteger(L, 1));
  }
  if (core->exitHandler) core->exitHandler(code);
  // Reached when no handler is set or the handler returned; the error keeps the script from
  // running on past os.exit.
  return luaL_error(L, "os.exit(%d): the host did not end the process", code);
}

// The file searchers look where these say; the host points them nowhere.
void EmptySearchPaths(lua_State* L) {
  lua_getglobal(L, "package");
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "path");
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "cpath");
  lua_pop(L, 1);
}

// Only files the opener under its name; it runs at the first require of that name.
void Preload(lua_State* L, const char* name, lua_CFunction open) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  lua_pushcfunction(L, open);
  lua_setfield(L, -2, name);
  lua_pop(L, 2);
}

// The host searcher goes right after package.preload, so the native modules registered there are found
// without asking the host, and ahead of the file searchers.
void InstallSearcher(lua_State* L, detail::StateCore& core) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  const int loaders = lua_gettop(L);
  // Moves entries from the end so that none is overwritten: with four loaders, 4 goes to 5, 3 to 4
  // and 2 to 3, which frees position 2.
  for (int i = static_cast<int>(lua_objlen(L, loaders)); i >= 2; --i) {
    lua_rawgeti(L, loaders, i);
    lua_rawseti(L, loaders, i + 1);
  }
  lua_pushlightuserdata(L, &core);
  lua_pushcclosure(L, SearchHost, 1);
  lua_rawseti(L, loaders, 2);
  lua_pop(L, 2);
}

}  // namespace

LuaState::LuaState() : LuaState(Binder::Global()) {}

LuaState::LuaState(const Binder& binder) {
  lua_State* L = luaL_newstate();
  // core_ stays null here, which is why the other methods test it before use.
  if (!L) {
    base::Log::Error("script", "cannot create a Lua state: out of memory");
    return;
  }
  core_ = std::make_shared<detail::StateCore>();
  core_->L = L;
  core_->generation = ++lastGeneration;
  // Only the address is kept, so the binder must outlive its use by this state.
  core_->binder = &binder;
  // Has to come first: the steps below edit the package table that this creates.
  luaL_openlibs(L);

  lua_pushlightuserdata(L, &detail::kCoreKey);
  lua_pushlightuserdata(L, core_.get());
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, core_.get());
  lua_pushcclosure(L, MessageHandler, 1);
  // The stack is empty here: the handler stays at its bottom (kHandlerSlot) as well.
  lua_pushvalue(L, -1);
  // luaL_ref pops the copy, leaving the original handler on the stack.
  core_->handlerRef = luaL_ref(L, LUA_REGISTRYINDEX);

  Preload(L, "ffi", luaopen_ffi);
  Preload(L, "lpeg", luaopen_lpeg);
  modules::PreloadNativeModules(L);
  InstallSearcher(L, *core_);
  EmptySearchPaths(L);
  detail::InstallHostObjects(L);
  detail::InstallHotfixTable(L);
  detail::InstallClasses(L, binder);
}

LuaState::~LuaState() {
  Close();
}

bool LuaState::IsOpen() const {
  return core_ && core_->L;
}

bool LuaState::IsCallUnderWay() const {
  return core_ && core_->callDepth > 0;
}

std::uint64_t LuaState::Generation() const {
  return core_ ? core_->generation : 0;
}

void LuaState::Close() {
  if (!IsOpen()) return;
  if (core_->callDepth > 0) {
    base::Log::Error("script", "Lua state generation " + std::to_string(core_->generation) +
                                   " cannot close while a call into it is under way");
    return;
  }
  // Must run while the state is still open, before the references into it turn stale.
  detail::ClearHotfixesOf(*core_);
  lua_State* L = core_->L;
  // From here on every reference reads as stale, including those released by the finalisers below.
  core_->L = nullptr;
  // The queued slots vanish with the registry, so they need no luaL_unref.
  core_->releases.clear();
  lua_close(L);
  // Dropped only after lua_close, whose finalisers may still run Lua code that uses them. The core
  // itself can live on in remaining references, so what the callbacks captured is let go here.
  core_->loader = nullptr;
  core_->exitHandler = nullptr;
}

void LuaState::Tick() {
  // Waits while a call runs, because a freed slot number can be handed out again by the next
  // luaL_ref.
  if (!IsOpen() || core_->callDepth > 0) return;
  for (int ref : core_->releases) luaL_unref(core_->L, LUA_REGISTRYINDEX, ref);
  core_->releases.clear();
}

void LuaState::CollectGarbage() {
  if (!IsOpen()) return;
  // Frees the queued slots first so that their values can go in this same collection. During a
  // call Tick does nothing, and those values survive it.
  Tick();
  lua_gc(core_->L, LUA_GCCOLLECT, 0);
}

std::vector<LuaValue> LuaState::DoString(std::string_view code, std::string_view chunkName) {
  if (!IsOpen()) {
    base::Log::Error("script", "chunk '" + std::string(chunkName) + "' not run: the Lua state is closed");
    return {};
  }
  lua_State* L = core_->L;
  detail::CallFrame frame(L);
  // lua_loadbuffer needs a terminated name, which a string_view does not promise; the code itself
  // is passed with its length.
  const std::string name(chunkName);
  if (luaL_loadbuffer(L, code.data(), code.size(), name.c_str()) != 0) {
    // The chunk did not compile, so nothing ran and there is no traceback to attach.
    throw Error(lua_tostring(L, -1), "");
  }
  frame.Run(0, LUA_MULTRET);
  return frame.Results();
}

void LuaState::SetModuleLoader(ModuleLoader loader) {
  // The searcher reads the loader on each lookup, so a replacement applies from the next require
  // that reaches it.
  if (core_) core_->loader = std::move(loader);
}

void LuaState::SetExitHandler(ExitHandler handler) {
  // Until this is called on an open state, scripts keep Lua's own os.exit.
  if (!IsOpen()) return;
  core_->exitHandler = std::move(handler);
  lua_State* L = core_->L;
  lua_getglobal(L, "os");
  lua_pushlightuserdata(L, core_.get());
  lua_pushcclosure(L, Exit, 1);
  lua_setfield(L, -2, "exit");
  lua_pop(L, 1);
}

LuaTable LuaState::Globals() const {
  if (!IsOpen()) return LuaTable();
  lua_State* L = core_->L;
  detail::StackGuard guard(L);
  // FromStack takes its own registry reference, so the table outlasts this stack entry.
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  return LuaTable(LuaRef::FromStack(L, -1));
}

LuaTable LuaState::NewTable() const {
  if (!IsOpen()) return LuaTable();
  lua_State* L = core_->L;
  detail::StackGuard guard(L);
  lua_newtable(L);
  return LuaTable(LuaRef::FromStack(L, -1));
}

}  // namespace script
