/*
 * Converts between Lua tables and the engine's small value types. Each Get builds its result from
 * one NumberField call per member, so a missing or mistyped field ends the conversion with an
 * exception instead of a half-filled value. In the other direction PushNumberFields leaves one new
 * table on the stack.
 */
#include "script/EngineValues.h"

#include <string>

namespace script {

namespace detail {

float NumberField(lua_State* L, int index, const char* name, const float* fallback) {
  if (lua_type(L, index) != LUA_TTABLE) ThrowExpected(L, index, "table");
  // Makes a relative index absolute before the key is pushed: with three values on the stack, -1
  // becomes 3 - 1 + 1 = 3.
  const int table = index > 0 ? index : lua_gettop(L) + index + 1;
  StackGuard guard(L);
  // Raw, as every table conversion reads: no script code runs inside a conversion.
  lua_pushstring(L, name);
  lua_rawget(L, table);
  if (lua_isnil(L, -1) && fallback) return *fallback;
  // lua_type is stricter than lua_isnumber: the string "5" is refused, not converted.
  if (lua_type(L, -1) != LUA_TNUMBER) {
    throw ConversionError("field '" + std::string(name) + "': number expected, got " + luaL_typename(L, -1));
  }
  // Narrows Lua's double to float, so 16777217 arrives as 16777216.
  return static_cast<float>(lua_tonumber(L, -1));
}

void PushNumberFields(lua_State* L, std::initializer_list<std::pair<const char*, float>> fields) {
  lua_createtable(L, 0, static_cast<int>(fields.size()));
  for (const auto& [name, value] : fields) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, name);
  }
}

}  // namespace detail

engine::Vector2 Stack<engine::Vector2>::Get(lua_State* L, int index) {
  return {detail::NumberField(L, index, "x"), detail::NumberField(L, index, "y")};
}

engine::Vector3 Stack<engine::Vector3>::Get(lua_State* L, int index) {
  constexpr float kFlat = 0;
  return {detail::NumberField(L, index, "x"), detail::NumberField(L, index, "y"),
          detail::NumberField(L, index, "z", &kFlat)};
}

engine::Color Stack<engine::Color>::Get(lua_State* L, int index) {
  constexpr float kOpaque = 1;
  return {detail::NumberField(L, index, "r"), detail::NumberField(L, index, "g"),
          detail::NumberField(L, index, "b"), detail::NumberField(L, index, "a", &kOpaque)};
}

engine::Rect Stack<engine::Rect>::Get(lua_State* L, int index) {
  return {detail::NumberField(L, index, "x"), detail::NumberField(L, index, "y"),
          detail::NumberField(L, index, "width"), detail::NumberField(L, index, "height")};
}

}  // namespace script
