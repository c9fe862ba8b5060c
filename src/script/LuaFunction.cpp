#include "script/LuaFunction.h"

#include <lua.hpp>

#include "script/Error.h"
#include "script/LuaValue.h"
#include "script/detail/CallFrame.h"

namespace script {

std::vector<LuaValue> LuaFunction::CallResultsWith(std::span<const LuaValue> arguments) const {
  detail::StateCore* core = LiveCore("call of a Lua function");
  if (!core) return {};
  detail::CallFrame frame(*core);
  lua_State* L = frame.State();
  // The frame reserves room for a handful of arguments; a long list needs its own.
  if (!lua_checkstack(L, static_cast<int>(arguments.size()) + 1))
    throw Error("script: Lua stack overflow", "");
  PushLive(L);
  for (const LuaValue& argument : arguments) argument.Push(L);
  frame.Run(static_cast<int>(arguments.size()), LUA_MULTRET);
  return frame.Results();
}

}  // namespace script
