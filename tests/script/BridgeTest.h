// A Lua state over a binder that each test fills before Open(), in a fresh world with the log captured.
// Show() runs an expression and renders its value with dump(), or gives "error: <message>".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "EngineFixture.h"
#include "script/Binder.h"
#include "script/LuaState.h"

namespace script::testing {

class BridgeTest : public keel::test::EngineTest {
 protected:
  void Open();
  // dump(<expression>) in the state (see LuaDump.h); host objects show through tostring.
  std::string Show(std::string_view expression);
  // Runs a chunk named "=test"; a script::Error fails the test.
  void Run(std::string_view chunk);

  Binder binder;
  std::unique_ptr<LuaState> lua;
};

}  // namespace script::testing
