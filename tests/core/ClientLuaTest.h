// The client fixture with a Lua state over a binder that holds every client binding, as the host opens
// it. Show() runs an expression and renders its value with dump(), or gives "error: <message>".
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ClientStatics.h"
#include "script/Binder.h"
#include "script/LuaState.h"

namespace keel::test {

class ClientLuaTest : public ClientTest {
 protected:
  ClientLuaTest();
  ~ClientLuaTest() override;

  // dump(<expression>) in the state; host objects show through tostring.
  std::string Show(std::string_view expression);
  // Runs a chunk named "=test"; a script::Error fails the test.
  void Run(std::string_view chunk);

  script::Binder binder;
  std::unique_ptr<script::LuaState> lua;
};

}  // namespace keel::test
