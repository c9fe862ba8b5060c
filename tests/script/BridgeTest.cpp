/*
 * Builds the state over the binder and loads the dump chunk that Show() relies on, so Open() comes
 * first.
 */
#include "BridgeTest.h"

#include "LuaDump.h"
#include "LuaShow.h"

namespace script::testing {

void BridgeTest::Open() {
  lua = std::make_unique<LuaState>(binder);
  Run(kLuaDump);
}

std::string BridgeTest::Show(std::string_view expression) {
  return ShowValue(*lua, expression);
}

void BridgeTest::Run(std::string_view chunk) {
  RunChunk(*lua, chunk);
}

}  // namespace script::testing
