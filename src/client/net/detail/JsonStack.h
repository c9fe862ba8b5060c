// How analytics properties cross to and from the scripts: a JSON value is the Lua value of the same
// shape. nil is null; a table with the keys 1..n is an array, any other table an object whose keys are
// read as text; numbers keep integers whole. Functions and host objects have no JSON form.
#pragma once

#include "platform/json/Json.h"
#include "script/Stack.h"

namespace script {

template <>
struct Stack<platform::Json> {
  static constexpr bool kAcceptsNil = true;
  static void Push(lua_State* L, const platform::Json& value);
  static bool Is(lua_State* L, int index);
  static platform::Json Get(lua_State* L, int index);
};

}  // namespace script
