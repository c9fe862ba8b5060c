#include <gtest/gtest.h>

#include "ClientLuaTest.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace keel::test {
namespace {

class UIUtilLuaTest : public ClientLuaTest {
 protected:
  UIUtilLuaTest() {
    engine::Node& canvas = world().CreateRectNode("Canvas");
    text = world().CreateRectNode("label", &canvas).AddComponent<engine::Text>();
    toggle = world().CreateRectNode("check", &canvas).AddComponent<engine::Toggle>();
    lua->SetGlobal("root", &canvas.GetTransform());
  }
  engine::Text* text = nullptr;
  engine::Toggle* toggle = nullptr;
};

TEST_F(UIUtilLuaTest, ScriptsMayLeaveThePathOutOrPassNil) {
  Run(R"(UIUtil.SetText(UIUtil.FindTransform(root, "label", true), "a\\nb"))");
  EXPECT_EQ(text->GetText(), "a\nb");
  Run(R"(UIUtil.SetText(root, "c", "label"))");
  EXPECT_EQ(Show(R"(UIUtil.GetText(root, "label"))"), "\"c\"");
  EXPECT_EQ(Show(R"(UIUtil.GetName(root, nil))"), "\"Canvas\"");
  EXPECT_EQ(Show(R"(UIUtil.FindTransform(root, "missing", false))"), "nil");
  EXPECT_EQ(Show(R"(UIUtil.GetLimitStr("hello", 2))"), "\"he\"");
}

TEST_F(UIUtilLuaTest, ScriptCallbacksReceiveTheNewValue) {
  Run(R"(seen = "none"
         UIUtil.SetToggleCallback(root, function(on) seen = tostring(on) end, "check"))");
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(true);
  EXPECT_EQ(Show("seen"), "\"true\"");
  Run(R"(UIUtil.Destroy(UIUtil.FindTransform(root, "check", true)))");
  Step();
  EXPECT_EQ(Show(R"(UIUtil.HaveTransform(root, "check"))"), "false");
}

}  // namespace
}  // namespace keel::test
