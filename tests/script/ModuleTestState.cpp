/*
 * Opens a Lua state for the module tests and turns the outcome of chunks into text. The
 * constructor's order matters. The standard libraries bring the package table that preloading
 * needs, and the preludes come last because one of them requires the preloaded modules.
 */
#include "ModuleTestState.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "LuaDump.h"
#include "script/modules/NativeModules.h"

namespace script::modules::testing {
namespace {

constexpr const char* kModules = R"lua(
json = require("rapidjson")
pb = require("pb")
)lua";

}  // namespace

void ModuleTestState::Closer::operator()(lua_State* state) const {
  lua_close(state);
}

ModuleTestState::ModuleTestState() : state_(luaL_newstate()) {
  luaL_openlibs(State());
  PreloadNativeModules(State());
  for (const char* prelude : {script::testing::kLuaDump, kModules}) {
    std::string failure = Run(prelude);
    EXPECT_EQ(failure.rfind("error:", 0), std::string::npos) << failure;
  }
}

std::string ModuleTestState::Run(std::string_view chunk) {
  lua_State* L = State();
  int top = lua_gettop(L);
  std::string result;
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    result = std::string("error: ") + lua_tostring(L, -1);
  } else if (lua_type(L, -1) == LUA_TSTRING) {
    size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    // Copied by length, since encoded messages may contain zero bytes.
    result.assign(text, size);
  } else {
    lua_getglobal(L, "dump");
    // Moves dump below the chunk's result, as lua_pcall expects the function under its arguments.
    lua_insert(L, -2);
    if (lua_pcall(L, 1, 1, 0) != 0) {
      result = std::string("error: ") + lua_tostring(L, -1);
    } else {
      result = lua_tostring(L, -1);
    }
  }
  // Drops the result or error message on every path.
  lua_settop(L, top);
  return result;
}

void ModuleTestState::SetGlobal(const char* name, std::string_view bytes) {
  lua_pushlstring(State(), bytes.data(), bytes.size());
  lua_setglobal(State(), name);
}

}  // namespace script::modules::testing
