// The "pb" Lua module: protocol-buffer messages to Lua tables and back, for message types loaded at run time.
#pragma once

struct lua_State;

namespace script::modules {

// The module's open function; pushes the module table. Every module table of one state shares its types.
//   load(descriptor_set_bytes) -> true | false, error     a serialised FileDescriptorSet, imports included
//   encode(type_name, table) -> bytes | nil, error
//   decode(type_name, bytes) -> table | nil, error
//   clear()                                              drops every loaded type
// No function raises for bad input. Tables map field names to values:
//   - integers: numbers, or decimal strings (any width); 64-bit values decode to numbers when |v| <= 2^53
//     and to decimal strings otherwise;
//   - enums: a value name or a number (a number must be declared unless the enum is open, as in proto3);
//     they decode to the value's name, or to the number when the enum does not declare it;
//   - repeated fields: arrays (keys exactly 1..n); maps: tables; messages: tables; strings and bytes: Lua
//     strings; bools: booleans.
// Decoded tables hold every singular scalar and enum field (its default when unset), every repeated and
// map field (empty tables when unset), and message fields and oneof members only when set.
int OpenPb(lua_State* state);

}  // namespace script::modules
