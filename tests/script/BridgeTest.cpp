#include "BridgeTest.h"

#include "LuaDump.h"

namespace script::testing {

void BridgeTest::Open() {
  lua = std::make_unique<LuaState>(binder);
  Run(kLuaDump);
}

std::string BridgeTest::Show(std::string_view expression) {
  try {
    std::vector<LuaValue> results = lua->DoString("return dump(" + std::string(expression) + ")", "=test");
    return results.empty() ? "no result" : results[0].String();
  } catch (const Error& e) {
    return "error: " + e.Message();
  }
}

void BridgeTest::Run(std::string_view chunk) {
  try {
    lua->DoString(chunk, "=test");
  } catch (const Error& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace script::testing
