/*
 * Converts between Lua values and JSON so that script code can exchange both. Reading starts in
 * Get at depth 0; Read handles scalars and passes tables to ReadTable, which calls Read again for
 * each element. Push runs the other way and recurses through arrays and objects, leaving one new
 * value on top of the Lua stack. A value without a JSON form raises ConversionError during
 * reading.
 */
#include "client/net/detail/JsonStack.h"

#include <cmath>
#include <string>

namespace script {
namespace {

constexpr int kMaxDepth = 64;

// Looks at the outer type only: a table holding a function passes here and still throws in Get.
// LUA_TNONE counts, so an absent argument reads as null.
bool IsJsonType(lua_State* L, int index) {
  const int type = lua_type(L, index);
  return type == LUA_TNONE || type == LUA_TNIL || type == LUA_TBOOLEAN || type == LUA_TNUMBER ||
         type == LUA_TSTRING || type == LUA_TTABLE;
}

platform::Json Read(lua_State* L, int index, int depth);

platform::Json ReadTable(lua_State* L, int index, int depth) {
  // The outermost table has depth 0, so depth 64 still converts and 65 throws. This also ends the
  // recursion for a table that contains itself.
  if (depth > kMaxDepth)
    throw detail::ConversionError("a table nested deeper than 64 levels has no JSON form");
  // The pushes below would shift a relative index, so it becomes absolute first: with 5 values on
  // the stack, -1 becomes 5. Pseudo-indices such as the registry stay as they are.
  if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
  const std::size_t length = lua_objlen(L, index);
  std::size_t count = 0;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    ++count;
    lua_pop(L, 1);
  }
  // {10, 20, 30} has length 3 and 3 entries, so it is an array; adding a named key makes 4 entries
  // and turns it into an object. An empty table has length 0 and becomes an object.
  if (length > 0 && count == length) {
    platform::Json array = platform::Json::Array();
    for (std::size_t i = 1; i <= length; ++i) {
      lua_rawgeti(L, index, static_cast<int>(i));
      array.Push(Read(L, -1, depth + 1));
      lua_pop(L, 1);
    }
    return array;
  }
  platform::Json object = platform::Json::Object();
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    lua_pushvalue(L, -2);  // lua_tolstring on the key itself would confuse lua_next
    std::size_t size = 0;
    const char* key = lua_tolstring(L, -1, &size);
    // Only strings and numbers convert to text, so a boolean key, for example, ends here. The
    // three pops remove the key copy, the value and the key.
    if (key == nullptr) {
      lua_pop(L, 3);
      throw detail::ConversionError("a table key of this kind has no JSON form");
    }
    // The stack holds key, value, key copy, so the value is at -2. Popping two afterwards leaves
    // the original key, which lua_next needs to continue.
    object.Set(std::string_view(key, size), Read(L, -2, depth + 1));
    lua_pop(L, 2);
  }
  return object;
}

platform::Json Read(lua_State* L, int index, int depth) {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return nullptr;
    case LUA_TBOOLEAN:
      return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER: {
      const double number = lua_tonumber(L, index);
      // 3.0 becomes the integer 3, while 2.5 stays a double. The bound lies just below 2^63, which
      // keeps the cast in range; NaN fails the first test and infinity the second.
      if (std::trunc(number) == number && std::fabs(number) < 9.2e18)
        return static_cast<std::int64_t>(number);
      return number;
    }
    case LUA_TSTRING: {
      std::size_t size = 0;
      const char* text = lua_tolstring(L, index, &size);
      return std::string_view(text, size);
    }
    case LUA_TTABLE:
      return ReadTable(L, index, depth);
    default:
      throw detail::ConversionError(std::string("a ") + luaL_typename(L, index) + " has no JSON form");
  }
}

}  // namespace

void Stack<platform::Json>::Push(lua_State* L, const platform::Json& value) {
  switch (value.GetKind()) {
    case platform::Json::Kind::Null:
      lua_pushnil(L);
      return;
    case platform::Json::Kind::Bool:
      lua_pushboolean(L, *value.AsBool() ? 1 : 0);
      return;
    case platform::Json::Kind::Number:
      lua_pushnumber(L, *value.AsDouble());
      return;
    case platform::Json::Kind::String:
      lua_pushlstring(L, value.StringValue().data(), value.StringValue().size());
      return;
    case platform::Json::Kind::Array: {
      lua_createtable(L, static_cast<int>(value.Size()), 0);
      int i = 0;
      for (const platform::Json& item : value.Items()) {
        Push(L, item);
        // A null item stores nil, which leaves the slot absent, but the index still advances:
        // [1,null,3] fills slots 1 and 3.
        lua_rawseti(L, -2, ++i);
      }
      return;
    }
    case platform::Json::Kind::Object:
      lua_createtable(L, 0, static_cast<int>(value.Size()));
      for (const platform::Json::Member& member : value.Members()) {
        lua_pushlstring(L, member.name.data(), member.name.size());
        Push(L, member.value);
        // Assigning nil stores nothing, so a member whose value is null is absent from the Lua
        // table.
        lua_rawset(L, -3);
      }
      return;
  }
}

bool Stack<platform::Json>::Is(lua_State* L, int index) {
  return IsJsonType(L, index);
}

platform::Json Stack<platform::Json>::Get(lua_State* L, int index) {
  return Read(L, index, 0);
}

}  // namespace script
