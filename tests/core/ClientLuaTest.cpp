/*
 * Builds the Lua state for the tests and loads the dump function that Show() calls, so the
 * constructor must run that chunk first.
 */
#include "ClientLuaTest.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ClientBindings.h"
#include "script/LuaDump.h"

namespace keel::test {

ClientLuaTest::ClientLuaTest() {
  RegisterClientBindings(binder);
  lua = std::make_unique<script::LuaState>(binder);
  Run(script::testing::kLuaDump);
}

ClientLuaTest::~ClientLuaTest() = default;

std::string ClientLuaTest::Show(std::string_view expression) {
  try {
    // The expression tab.IsOn becomes the chunk "return dump(tab.IsOn)", and only the first result
    // is used.
    std::vector<script::LuaValue> results =
        lua->DoString("return dump(" + std::string(expression) + ")", "=test");
    return results.empty() ? "no result" : results[0].String();
  } catch (const script::Error& e) {
    return "error: " + e.Message();
  }
}

void ClientLuaTest::Run(std::string_view chunk) {
  try {
    lua->DoString(chunk, "=test");
  } catch (const script::Error& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace keel::test
