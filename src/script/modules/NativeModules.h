// Makes the data modules that are built into the client available to `require` in a Lua state.
#pragma once

struct lua_State;

namespace script::modules {

// Adds package.preload entries for "rapidjson" and "pb". Needs the package library to be open already.
void PreloadNativeModules(lua_State* state);

}  // namespace script::modules
