/*
 * Holds the plain functions behind the conversion templates: error messages, table field access
 * and C++ callables as Lua functions. Field access is raw for a table without a metatable and goes
 * through a protected call otherwise, since a metamethod may raise an error.
 */
#include "script/Stack.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "script/detail/Guard.h"
#include "script/detail/StateCore.h"

namespace script::detail {

namespace {

// Seventeen significant digits tell any two doubles apart, and 2147483648 still prints in full.
std::string FormatNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Runs inside the protected call, with the table at 1 and the key at 2.
int GetTable(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

int SetTable(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

// Plain tables are read raw; a table with a metatable may run script code, so it is read protected.
template <class PushKey>
void GetFieldWith(lua_State* L, int table, PushKey pushKey) {
  if (!lua_getmetatable(L, table)) {
    pushKey();
    lua_rawget(L, table);
    return;
  }
  lua_pop(L, 1);
  // Placeholder below the call frame; the result is moved down into it at the end.
  lua_pushnil(L);
  const int slot = lua_gettop(L);
  CallFrame frame(L);
  lua_pushcfunction(L, GetTable);
  lua_pushvalue(L, table);
  pushKey();
  frame.Run(2, 1);
  lua_replace(L, slot);
}

template <class PushKey>
void SetFieldWith(lua_State* L, int table, PushKey pushKey) {
  const int value = lua_gettop(L);
  if (!lua_getmetatable(L, table)) {
    pushKey();
    // Moves the key under the value, the order lua_rawset expects.
    lua_insert(L, value);
    lua_rawset(L, table);
    return;
  }
  lua_pop(L, 1);
  {
    CallFrame frame(L);
    lua_pushcfunction(L, SetTable);
    lua_pushvalue(L, table);
    pushKey();
    lua_pushvalue(L, value);
    frame.Run(3, 0);
  }
  // Drops the original value, since the call took a copy; both paths thus leave the stack one
  // lower.
  lua_settop(L, value - 1);
}

int CallNativeCallable(lua_State* L) {
  auto& callable = *static_cast<std::unique_ptr<NativeCallable>*>(lua_touserdata(L, lua_upvalueindex(1)));
  return Enter(L, "C++ function", [&] { return callable->Call(L); });
}

int CollectNativeCallable(lua_State* L) {
  const FinaliserScope finaliser(L);
  // The unique_ptr was built in Lua's memory, so only its destructor runs here; Lua frees the
  // block.
  static_cast<std::unique_ptr<NativeCallable>*>(lua_touserdata(L, 1))->~unique_ptr();
  return 0;
}

}  // namespace

void ThrowExpected(lua_State* L, int index, std::string_view expected) {
  throw ConversionError(std::string(expected) + " expected, got " + TypeNameAt(L, index));
}

void ThrowNotInteger(double value, const char* typeName) {
  // NaN differs from its own truncation and ends here too; infinity does not and is reported as
  // out of range.
  if (value != std::trunc(value)) throw ConversionError("number has no integer representation");
  throw ConversionError("number " + FormatNumber(value) + " is out of range for " + typeName);
}

void ThrowResultError(std::string_view what, std::string_view name, const ConversionError& e) {
  std::string message(what);
  if (!name.empty()) message += " '" + std::string(name) + "'";
  throw Error(message + ": " + e.what(), "");
}

void GetField(lua_State* L, int table, std::string_view key) {
  GetFieldWith(L, table, [&] { lua_pushlstring(L, key.data(), key.size()); });
}

void GetField(lua_State* L, int table, std::int64_t key) {
  // The key becomes a Lua number, so neighbouring keys beyond 2^53 can fall together.
  GetFieldWith(L, table, [&] { lua_pushnumber(L, static_cast<lua_Number>(key)); });
}

void SetField(lua_State* L, int table, std::string_view key) {
  SetFieldWith(L, table, [&] { lua_pushlstring(L, key.data(), key.size()); });
}

void SetField(lua_State* L, int table, std::int64_t key) {
  SetFieldWith(L, table, [&] { lua_pushnumber(L, static_cast<lua_Number>(key)); });
}

void PushMethod(lua_State* L, int table, std::string_view name) {
  GetField(L, table, name);
  if (lua_type(L, -1) != LUA_TFUNCTION) {
    throw Error("table has no function '" + std::string(name) + "' (it is " + luaL_typename(L, -1) + ")", "");
  }
}

void PushNativeCallable(lua_State* L, std::unique_ptr<NativeCallable> callable) {
  // Constructed before the metatable is set, because __gc destroys what the block holds.
  new (lua_newuserdata(L, sizeof(std::unique_ptr<NativeCallable>)))
      std::unique_ptr<NativeCallable>(std::move(callable));
  // True only the first time in a state, so __gc is set once.
  if (luaL_newmetatable(L, "keel.NativeCallable")) {
    lua_pushcfunction(L, CollectNativeCallable);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  // As an upvalue, the userdata lives as long as the closure.
  lua_pushcclosure(L, CallNativeCallable, 1);
}

}  // namespace script::detail
