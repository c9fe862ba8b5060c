// Reading Lua tables the way both data modules need: raw, and with one rule for what counts as a list.
#pragma once

#include <cstddef>
#include <optional>

struct lua_State;

namespace script::modules {

// n when the table at `index` (absolute) has exactly the keys 1..n, otherwise nothing. An empty table is a
// sequence of length 0. Reads raw, without metamethods.
std::optional<std::size_t> SequenceLength(lua_State* L, int index);

}  // namespace script::modules
