#include "ModuleTestState.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "script/modules/NativeModules.h"

namespace script::modules::testing {
namespace {

// Keys sort by type, then by value; numbers print as integers when they are.
constexpr const char* kPrelude = R"lua(
json = require("rapidjson")
pb = require("pb")

local function before(a, b)
  local ta, tb = type(a), type(b)
  if ta ~= tb then return ta < tb end
  if ta == "number" or ta == "string" then return a < b end
  return tostring(a) < tostring(b)
end

function dump(v)
  if v == json.null then return "null" end
  local t = type(v)
  if t == "string" then return string.format("%q", v) end
  if t == "number" then
    if v == math.floor(v) and v >= -2^63 and v < 2^63 then return string.format("%d", v) end
    return string.format("%.17g", v)
  end
  if t ~= "table" then return tostring(v) end
  local keys = {}
  for k in pairs(v) do keys[#keys + 1] = k end
  table.sort(keys, before)
  local parts = {}
  for _, k in ipairs(keys) do
    local name = type(k) == "string" and k:match("^[%a_][%w_]*$") and k or "[" .. dump(k) .. "]"
    parts[#parts + 1] = name .. "=" .. dump(v[k])
  end
  return "{" .. table.concat(parts, ",") .. "}"
end
)lua";

}  // namespace

void ModuleTestState::Closer::operator()(lua_State* state) const {
  lua_close(state);
}

ModuleTestState::ModuleTestState() : state_(luaL_newstate()) {
  luaL_openlibs(State());
  PreloadNativeModules(State());
  std::string failure = Run(kPrelude);
  EXPECT_EQ(failure.rfind("error:", 0), std::string::npos) << failure;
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
    result.assign(text, size);
  } else {
    lua_getglobal(L, "dump");
    lua_insert(L, -2);
    if (lua_pcall(L, 1, 1, 0) != 0) {
      result = std::string("error: ") + lua_tostring(L, -1);
    } else {
      result = lua_tostring(L, -1);
    }
  }
  lua_settop(L, top);
  return result;
}

void ModuleTestState::SetGlobal(const char* name, std::string_view bytes) {
  lua_pushlstring(State(), bytes.data(), bytes.size());
  lua_setglobal(State(), name);
}

}  // namespace script::modules::testing
