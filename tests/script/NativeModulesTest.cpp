/*
 * Checks that preloading the native modules into a state without the standard libraries logs an
 * error and keeps the stack as it was.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <memory>

#include "base/Log.h"
#include "script/modules/NativeModules.h"

namespace script::modules::testing {
namespace {

TEST(NativeModulesTest, LogsAndLeavesTheStackAloneWithoutPackageLibrary) {
  auto sink = std::make_shared<base::CaptureLogSink>();
  base::Log::AddSink(sink);
  std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
  lua_pushinteger(state.get(), 7);
  PreloadNativeModules(state.get());
  base::Log::RemoveSink(sink);
  // Only the 7 pushed before the call may remain.
  EXPECT_EQ(lua_gettop(state.get()), 1);
  EXPECT_TRUE(sink->Contains(base::LogLevel::Error, "no package.preload table"));
}

}  // namespace
}  // namespace script::modules::testing
