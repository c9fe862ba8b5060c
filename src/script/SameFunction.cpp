/*
 * Compares two references by pushing both onto one stack, where lua_rawequal runs no __eq
 * metamethod.
 */
#include "script/SameFunction.h"

#include <lua.hpp>

namespace script {

bool SameLuaValue(const LuaRef& a, const LuaRef& b) {
  if (a.IsNull() || b.IsNull() || a.Generation() != b.Generation()) return false;
  lua_State* L = a.LiveState("comparison of script values");
  if (!L) return false;
  detail::StackGuard guard(L);
  a.Push(L);
  b.Push(L);
  return lua_rawequal(L, -1, -2) != 0;
}

}  // namespace script
