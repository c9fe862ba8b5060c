/*
 * Finds a state's core under the address of `kCoreKey` in the registry, which its threads share.
 */
#include "script/detail/StateCore.h"

#include <lua.hpp>

namespace script::detail {

StateCore* CoreOf(lua_State* L) {
  lua_pushlightuserdata(L, &kCoreKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* core = static_cast<StateCore*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return core;
}

}  // namespace script::detail
