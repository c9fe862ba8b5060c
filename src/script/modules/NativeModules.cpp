/*
 * Registers the openers of the built-in modules, so that one runs only when a script first
 * requires it.
 */
#include "script/modules/NativeModules.h"

#include <lua.hpp>

#include "base/Log.h"
#include "script/modules/PbModule.h"
#include "script/modules/RapidJsonModule.h"

namespace script::modules {

void PreloadNativeModules(lua_State* L) {
  int top = lua_gettop(L);
  lua_getglobal(L, "package");
  if (lua_istable(L, -1)) lua_getfield(L, -1, "preload");
  // Without a `package` table this tests that same value again, so both failures reach the one log
  // line.
  if (lua_istable(L, -1)) {
    lua_pushcfunction(L, OpenRapidJson);
    lua_setfield(L, -2, "rapidjson");
    lua_pushcfunction(L, OpenPb);
    lua_setfield(L, -2, "pb");
  } else {
    base::Log::Error("script", "cannot preload the native modules: the state has no package.preload table");
  }
  lua_settop(L, top);
}

}  // namespace script::modules
