// The C++ side of every Lua entry point runs inside Guard, so that no C++ exception and no C++ local is
// alive when a Lua error is raised: Guard returns the body's result count, or -1 with the error message
// pushed, and Enter raises it once the frames that held C++ objects are gone.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include "script/Stack.h"

namespace script::detail {

int PushArgumentError(lua_State* L, std::string_view name, const ArgumentError& error);
// Calling a member of a destroyed object is logged and returns nothing, never an error.
int LogDestroyed(lua_State* L, std::string_view name, const char* className);
int PushFailure(lua_State* L, std::string_view name, const char* what);

template <class Body>
int Guard(lua_State* L, std::string_view name, Body&& body) noexcept {
  try {
    return body();
  } catch (const ArgumentError& e) {
    return PushArgumentError(L, name, e);
  } catch (const DestroyedObject& e) {
    return LogDestroyed(L, name, e.what());
  } catch (const std::exception& e) {
    return PushFailure(L, name, e.what());
  } catch (...) {
    return PushFailure(L, name, "unknown C++ exception");
  }
}

// Raises the message on top, after the calling script line as Lua's own errors have it.
int RaiseError(lua_State* L);

// An entry point: the body's result count, or a Lua error. Nothing here needs destroying when it raises.
template <class Body>
int Enter(lua_State* L, std::string_view name, Body&& body) {
  const int results = Guard(L, name, std::forward<Body>(body));
  return results >= 0 ? results : RaiseError(L);
}

}  // namespace script::detail
