/*
 * Checks that components can be created from a type name alone once RegisterClientTypes has run. A
 * plain name is compared with the type's name, a namespaced one with its fullName.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "client/ClientRegistration.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

using ClientTypesTest = EngineTest;

TEST_F(ClientTypesTest, ScenesFindClientTypesByName) {
  RegisterClientTypes();
  for (const char* name : {"HostRunner", "RoutineRunner", "NotNet", "LuaBehaviour", "LuaBatBehaviour",
                           "LuaViewBehaviour", "UILuaOutlet", "UILuaOutletCollection", "LuaCustomData",
                           "UISplash", "RawBgLoader", "UIInitWithZip", "SoundManager", "BatBg", "LoopBg"}) {
    // Adds the name to failure messages, since the assertions in this loop are shared by the whole
    // list.
    SCOPED_TRACE(name);
    engine::Component* added = world().CreateNode(name).AddComponent(name);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetType().name, name);
  }
  // Types in a namespace are found by their full name.
  for (const char* fullName : {"Wendle.Tab", "Wendle.TabController"}) {
    SCOPED_TRACE(fullName);
    engine::Component* added = world().CreateNode(fullName).AddComponent(fullName);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetType().fullName, fullName);
  }
}

}  // namespace
}  // namespace keel::test
