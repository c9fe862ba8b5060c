// For the harnesses of the scripts' native modules: a bare state with the standard libraries and the
// module as a global, and a protected call of one of its functions, as a script would make it.
#pragma once

#include <lua.hpp>

#include <string>
#include <string_view>

#include "FuzzInput.h"

namespace fuzz {

inline lua_State* NewModuleState(lua_CFunction open, const char* global) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_pushcfunction(L, open);
  lua_call(L, 0, 1);
  lua_setglobal(L, global);
  return L;
}

// `global`.decode(typeName..., input); what decodes must encode again through `global`.encode. The
// type name goes first when there is one (the "pb" module's calls take it).
inline void DecodeThenEncode(lua_State* L, const char* global, const char* typeName, std::string_view input) {
  lua_settop(L, 0);
  lua_getglobal(L, global);
  const int arguments = typeName != nullptr ? 2 : 1;
  lua_getfield(L, 1, "decode");
  if (typeName != nullptr) lua_pushstring(L, typeName);
  lua_pushlstring(L, input.data(), input.size());
  lua_call(L, arguments, 2);
  if (!lua_isnil(L, 2)) {
    lua_getfield(L, 1, "encode");
    if (typeName != nullptr) lua_pushstring(L, typeName);
    lua_pushvalue(L, 2);
    lua_call(L, arguments, 2);
    if (lua_isnil(L, -2)) Broken(std::string("what decodes does not encode: ") + lua_tostring(L, -1));
  }
  lua_settop(L, 0);
  lua_gc(L, LUA_GCSTEP, 0);
}

}  // namespace fuzz
