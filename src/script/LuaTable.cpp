/*
 * Reads a table raw, as its length or as copies of its entries, and restores the Lua stack on the
 * way out.
 */
#include "script/LuaTable.h"

#include <lua.hpp>

namespace script {

std::size_t LuaTable::Length() const {
  lua_State* L = LiveState("length of a Lua table");
  if (!L) return 0;
  detail::StackGuard guard(L);
  Push(L);
  return lua_objlen(L, -1);
}

std::vector<std::pair<LuaValue, LuaValue>> LuaTable::Pairs() const {
  std::vector<std::pair<LuaValue, LuaValue>> pairs;
  lua_State* L = LiveState("iteration of a Lua table");
  if (!L) return pairs;
  detail::StackGuard guard(L);
  Push(L);
  const int table = lua_gettop(L);
  if (!lua_istable(L, table)) return pairs;
  lua_pushnil(L);
  while (lua_next(L, table)) {
    pairs.emplace_back(LuaValue::FromStack(L, -2), LuaValue::FromStack(L, -1));
    // Drops the value but keeps the key, which lua_next needs to find the following entry.
    lua_pop(L, 1);
  }
  return pairs;
}

}  // namespace script
