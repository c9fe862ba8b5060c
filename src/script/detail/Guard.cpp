#include "script/detail/Guard.h"

#include <string>

#include "engine/Log.h"

namespace script::detail {

namespace {
int PushMessage(lua_State* L, const std::string& message) {
  lua_pushlstring(L, message.data(), message.size());
  return -1;
}
}  // namespace

int PushArgumentError(lua_State* L, std::string_view name, const ArgumentError& error) {
  std::string what;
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

int LogDestroyed(std::string_view name, const char* className) {
  engine::Log::Error("script: " + std::string(name) + " used on a destroyed " + className + "; nothing done");
  return 0;
}

int PushFailure(lua_State* L, std::string_view name, const char* what) {
  return PushMessage(L, std::string(name) + ": " + what);
}

}  // namespace script::detail
