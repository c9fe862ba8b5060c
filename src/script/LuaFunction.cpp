#include "script/LuaFunction.h"

#include <lua.hpp>

#include "script/Error.h"
#include "script/LuaValue.h"
#include "script/detail/CallFrame.h"

namespace script {

std::vector<LuaValue> LuaFunction::CallResultsWith(std::span<const LuaValue> arguments) const {
  lua_State* L = LiveState("call of a Lua function");
  if (!L) return {};
  detail::CallFrame frame(L);
  // The frame reserves room for a handful of arguments; a long list needs its own.
  if (!lua_checkstack(L, static_cast<int>(arguments.size()) + 1))
    throw Error("script: Lua stack overflow", "");
  Push(L);
  for (const LuaValue& argument : arguments) argument.Push(L);
  frame.Run(static_cast<int>(arguments.size()), LUA_MULTRET);
  return frame.Results();
}

}  // namespace script
