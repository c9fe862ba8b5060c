/*
 * Calls UIUtil from Lua to check that the script binding handles left-out arguments, nil,
 * callbacks and overloads. The fixture publishes the Canvas transform as the global root, and the
 * scripts start their lookups from it. Run executes a script for its effect, while Show gives a
 * result as text, with strings in quotes. Effects are then read on the C++ side from the
 * components or the log.
 */
#include <gtest/gtest.h>

#include "ClientLuaTest.h"
#include "client/ui/PlayActionCom.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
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
  // The raw string passes two backslashes to Lua, which reads them as one backslash followed by n.
  // SetText then turns that pair into a newline. The path argument is left out here.
  Run(R"(UIUtil.SetText(UIUtil.FindTransform(root, "label", true), "a\\nb"))");
  EXPECT_EQ(text->GetText(), "a\nb");
  Run(R"(UIUtil.SetText(root, "c", "label"))");
  EXPECT_EQ(Show(R"(UIUtil.GetText(root, "label"))"), "\"c\"");
  // A nil path acts like an empty one, so the answer is the root's own name.
  EXPECT_EQ(Show(R"(UIUtil.GetName(root, nil))"), "\"Canvas\"");
  EXPECT_EQ(Show(R"(UIUtil.FindTransform(root, "missing", false))"), "nil");
  EXPECT_EQ(Show(R"(UIUtil.GetLimitStr("hello", 2))"), "\"he\"");
}

TEST_F(UIUtilLuaTest, ScriptCallbacksReceiveTheNewValue) {
  Run(R"(seen = "none"
         UIUtil.SetToggleCallback(root, function(on) seen = tostring(on) end, "check"))");
  // This puts the toggle in a known state without calling the script, so the next line is a real
  // change and fires the callback.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(true);
  EXPECT_EQ(Show("seen"), "\"true\"");
  Run(R"(UIUtil.Destroy(UIUtil.FindTransform(root, "check", true)))");
  // The node is looked up after a step, so the test does not require it to vanish during the
  // Destroy call itself.
  Step();
  EXPECT_EQ(Show(R"(UIUtil.HaveTransform(root, "check"))"), "false");
}

TEST_F(UIUtilLuaTest, ImageAndAnimationCallsTakeTheScriptsArgumentsAndOverloads) {
  engine::Node& actor = world().CreateRectNode("actor", text->GetNode().Parent());
  auto* animator = actor.AddComponent<engine::Animator>();
  actor.AddComponent<PlayActionCom>();
  Run(R"(UIUtil.PlayAnimator(root, "open", "actor"))");
  EXPECT_EQ(animator->CurrentState(), "open");

  // The nil in the middle must keep its place, or the flag after it would land in the wrong
  // parameter. The path does not exist, so the call ends in an error line.
  Run(R"(UIUtil.SetAtlasImage(root, "res/atlas/items", "sword", "nowhere", nil, true))");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "设置图集错误sprite, trans 不存在\n"));
  EXPECT_EQ(Show(R"(UIUtil.SetSkeleton(root, "res/skel/hero", nil, "label", nil, true))"), "nil");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Component 《 engine.SkeletonAnimation 》 is not find"));
  log().Clear();
  // The two calls differ in their argument count and so pick different overloads. Each logs one
  // error for the nil parent, which makes 2.
  Run(R"(UIUtil.LoadTemplate("res/ui/bag", nil)
         UIUtil.LoadTemplate("res/ui/bag", nil, function(copy) end))");
  EXPECT_EQ(ErrorCount(), 2u) << "both forms refuse a nil parent";
}

}  // namespace
}  // namespace keel::test
