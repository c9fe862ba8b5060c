// Runs test chunks in a state: ShowValue renders an expression with dump() (see LuaDump.h), or gives
// "error: <message>"; RunChunk runs a chunk named "=test" and fails the test on a script::Error.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "script/Error.h"
#include "script/LuaState.h"

namespace script::testing {

inline std::string ShowValue(LuaState& lua, std::string_view expression) {
  try {
    std::vector<LuaValue> results = lua.DoString("return dump(" + std::string(expression) + ")", "=test");
    return results.empty() ? "no result" : results[0].String();
  } catch (const Error& e) {
    return "error: " + e.Message();
  }
}

inline void RunChunk(LuaState& lua, std::string_view chunk) {
  try {
    lua.DoString(chunk, "=test");
  } catch (const Error& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace script::testing
