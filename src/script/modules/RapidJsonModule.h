// The "rapidjson" Lua module: JSON text to Lua values and back, with marks that keep empty objects apart
// from empty arrays.
#pragma once

struct lua_State;

namespace script::modules {

// The module's open function; pushes the module table:
//   encode(value [, {pretty = bool, sort_keys = bool}]) -> text | nil, error
//     A table marked by object()/array(), or whose metatable has __jsontype = "object" | "array", encodes as
//     that; an unmarked table is an array when empty or when its keys are exactly 1..n, an object otherwise.
//     Object keys are strings or numbers (written as JSON numbers are). Tables are read raw, without
//     metamethods. Integral numbers are written without a decimal point. NaN, infinity, unsupported key and
//     value types, a marked array whose keys are not 1..n, and nesting past 1000 levels (which is how cycles
//     end) are errors.
//   decode(text) -> value | nil, error   (never raises for bad input; objects and arrays come back marked)
//   null                                 the value that stands for JSON null both ways
//   object([t]) / array([t]) -> t        marks t (or a new table); raises if t is not a table or already
//                                        has a metatable of its own
int OpenRapidJson(lua_State* state);

}  // namespace script::modules
