/*
 * Turns exceptions caught by Guard into what Lua receives: a pushed message with -1, or, for a
 * destroyed object, a log line and zero results.
 */
#include "script/detail/Guard.h"

#include <string>

#include "base/Log.h"

namespace script::detail {

namespace {
int PushMessage(lua_State* L, const std::string& message) {
  lua_pushlstring(L, message.data(), message.size());
  return -1;
}
}  // namespace

int PushArgumentError(lua_State* L, std::string_view name, const ArgumentError& error) {
  std::string what;
  // Position 0 is the receiver and -1 an assigned value; position 2 reads "bad argument #2 to
  // 'engine.Transform.SetParent' (...)".
  switch (error.Position()) {
    case 0:
      what = "bad self for '";
      break;
    case -1:
      what = "bad value for '";
      break;
    default:
      what = "bad argument #" + std::to_string(error.Position()) + " to '";
  }
  return PushMessage(L, what + std::string(name) + "' (" + error.what() + ")");
}

int LogDestroyed(lua_State* L, std::string_view name, const char* className) {
  luaL_where(L, 1);
  const std::string where = lua_tostring(L, -1);
  lua_pop(L, 1);
  base::Log::Error("script",
                   where + std::string(name) + " used on a destroyed " + className + "; nothing done");
  return 0;
}

int PushFailure(lua_State* L, std::string_view name, const char* what) {
  return PushMessage(L, std::string(name) + ": " + what);
}

int RaiseError(lua_State* L) {
  luaL_where(L, 1);
  // The script position was pushed above the message, so the two swap places before being joined.
  lua_insert(L, -2);
  lua_concat(L, 2);
  return lua_error(L);
}

}  // namespace script::detail
