/*
 * Copies a stack slot into a C++ value and pushes it back later: nil, booleans, numbers and
 * strings from the copy, the rest through the reference.
 */
#include "script/LuaValue.h"

#include <lua.hpp>

#include "script/detail/HostObject.h"

namespace script {

LuaValue LuaValue::FromStack(lua_State* L, int index) {
  LuaValue value;
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      value.type_ = Type::Nil;
      break;
    case LUA_TBOOLEAN:
      value.type_ = Type::Boolean;
      value.boolean_ = lua_toboolean(L, index) != 0;
      break;
    case LUA_TNUMBER:
      value.type_ = Type::Number;
      value.number_ = lua_tonumber(L, index);
      break;
    case LUA_TSTRING: {
      value.type_ = Type::String;
      std::size_t size = 0;
      // The slot already holds a string, so lua_tolstring converts nothing in place; the size
      // keeps embedded zero bytes.
      const char* text = lua_tolstring(L, index, &size);
      value.string_.assign(text, size);
      break;
    }
    case LUA_TTABLE:
      value.type_ = Type::Table;
      break;
    case LUA_TFUNCTION:
      value.type_ = Type::Function;
      break;
    default:
      value.type_ = detail::ToBox(L, index) ? Type::HostObject : Type::Other;
  }
  // Taken for plain values too, since As() checks the state and converts through this reference,
  // not through the copies.
  value.ref_ = LuaRef::FromStack(L, index);
  return value;
}

void LuaValue::Push(lua_State* L) const {
  switch (type_) {
    case Type::Nil:
      lua_pushnil(L);
      break;
    case Type::Boolean:
      lua_pushboolean(L, boolean_);
      break;
    case Type::Number:
      lua_pushnumber(L, number_);
      break;
    case Type::String:
      lua_pushlstring(L, string_.data(), string_.size());
      break;
    default:
      ref_.Push(L);
  }
}

}  // namespace script
