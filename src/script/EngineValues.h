// How the engine's small value types cross to scripts: as plain tables, {x=, y=} for Vector2,
// {x=, y=, z=} for Vector3, {r=, g=, b=, a=} for Color and {x=, y=, width=, height=} for Rect. Reading
// takes any table with number fields; a Vector3's z may be left out (0, so a Vector2 table serves) and a
// Color's a (1, opaque). Fields are read raw.
#pragma once

#include <initializer_list>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "script/Stack.h"

namespace script {

namespace detail {
// The number in field `name` of the table at `index`; `fallback` when the field is nil and a fallback
// is allowed. Throws ConversionError naming the field otherwise.
float NumberField(lua_State* L, int index, const char* name, const float* fallback = nullptr);
void PushNumberFields(lua_State* L, std::initializer_list<std::pair<const char*, float>> fields);
}  // namespace detail

template <>
struct Stack<engine::Vector2> {
  static void Push(lua_State* L, const engine::Vector2& v) {
    detail::PushNumberFields(L, {{"x", v.x}, {"y", v.y}});
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
  static engine::Vector2 Get(lua_State* L, int index);
};

template <>
struct Stack<engine::Vector3> {
  static void Push(lua_State* L, const engine::Vector3& v) {
    detail::PushNumberFields(L, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
  static engine::Vector3 Get(lua_State* L, int index);
};

template <>
struct Stack<engine::Color> {
  static void Push(lua_State* L, const engine::Color& c) {
    detail::PushNumberFields(L, {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
  static engine::Color Get(lua_State* L, int index);
};

template <>
struct Stack<engine::Rect> {
  static void Push(lua_State* L, const engine::Rect& r) {
    detail::PushNumberFields(L, {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
  }
  static bool Is(lua_State* L, int index) { return lua_type(L, index) == LUA_TTABLE; }
  static engine::Rect Get(lua_State* L, int index);
};

}  // namespace script
