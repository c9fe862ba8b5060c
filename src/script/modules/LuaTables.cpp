#include "script/modules/LuaTables.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>

namespace script::modules {

std::optional<std::size_t> SequenceLength(lua_State* L, int index) {
  // Distinct positive integer keys whose largest equals their count are exactly 1..n.
  std::size_t count = 0;
  double largest = 0;
  lua_pushnil(L);
  while (lua_next(L, index)) {
    lua_pop(L, 1);
    ++count;
    double key = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    if (key < 1 || key != std::trunc(key)) {
      lua_pop(L, 1);
      return std::nullopt;
    }
    largest = std::max(largest, key);
  }
  if (largest != static_cast<double>(count)) return std::nullopt;
  return count;
}

}  // namespace script::modules
