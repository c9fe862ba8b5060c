#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "client/ClientRegistration.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

using ClientTypesTest = EngineTest;

TEST_F(ClientTypesTest, ScenesFindClientTypesByName) {
  RegisterClientTypes();
  for (const char* name :
       {"HostRunner", "RoutineRunner", "NotNet", "LuaBehaviour", "LuaBatBehaviour", "LuaViewBehaviour",
        "UILuaOutlet", "UILuaOutletCollection", "LuaCustomData", "UISplash", "RawBgLoader", "UIInitWithZip",
        "Wendle.Tab", "Wendle.TabController"}) {
    SCOPED_TRACE(name);
    engine::Component* added = world().CreateNode(name).AddComponent(name);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetType().name, name);
  }
}

}  // namespace
}  // namespace keel::test
