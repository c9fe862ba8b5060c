// A client fixture with a Lua state over a binder that holds every client binding, as the host opens it:
// ClientLuaTest over the client's statics, ClientFilesLuaTest over its package and data folders too.
// Show() runs an expression and renders its value with dump(), or gives "error: <message>".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ClientFiles.h"
#include "ClientStatics.h"
#include "client/ClientRegistration.h"
#include "script/Binder.h"
#include "script/LuaDump.h"
#include "script/LuaShow.h"
#include "script/LuaState.h"

namespace keel::test {

template <class Base>
class ClientLuaTestOf : public Base {
 protected:
  ClientLuaTestOf() {
    RegisterClientBindings(binder);
    lua = std::make_unique<script::LuaState>(binder);
    Run(script::testing::kLuaDump);
  }

  // dump(<expression>) in the state; host objects show through tostring.
  std::string Show(std::string_view expression) { return script::testing::ShowValue(*lua, expression); }
  // Runs a chunk named "=test"; a script::Error fails the test.
  void Run(std::string_view chunk) { script::testing::RunChunk(*lua, chunk); }

  script::Binder binder;
  std::unique_ptr<script::LuaState> lua;
};

using ClientLuaTest = ClientLuaTestOf<ClientTest>;
using ClientFilesLuaTest = ClientLuaTestOf<ClientFilesTest>;

}  // namespace keel::test
