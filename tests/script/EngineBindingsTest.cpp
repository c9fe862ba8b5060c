/*
 * Checks the engine's own script bindings against a live world: transforms, rect transforms,
 * widgets, the application, time and destruction. The fixture registers the bindings and opens the
 * state, and each test then creates nodes in C++ and hands them to Lua as globals. Scripts change
 * those objects through Run(), and the result is read back with Show() or directly from the
 * engine, which shows that both sides work on the same object. Tests that depend on frames advance
 * the world with Step().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeTest.h"
#include "CaseNames.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "script/EngineBindings.h"

namespace script::testing {
namespace {

using base::LogLevel;
using engine::Node;

// Registration must precede Open(), which builds the state from what the binder holds.
class EngineBindingsTest : public BridgeTest {
 protected:
  void SetUp() override {
    RegisterEngineBindings(binder);
    Open();
  }
};

TEST_F(EngineBindingsTest, TransformsReadAndWriteVectorsAsTables) {
  Node& parent = world().CreateNode("parent");
  Node& child = world().CreateNode("child", &parent);
  // A scale other than 1 makes local and world values differ, so a binding that mixed them up
  // would be noticed.
  parent.GetTransform().SetLocalScale({2, 2, 2});
  lua->SetGlobal("parent", &parent.GetTransform());
  lua->SetGlobal("child", &child.GetTransform());

  Run("parent.localPosition = {x = 10, y = 0, z = 0}; child.localPosition = {x = 1, y = 2}");
  EXPECT_EQ(child.GetTransform().LocalPosition().z, 0) << "a Vector2 table serves as a Vector3";
  // The parent's position plus its scale times the local position: 10 + 2 * 1 = 12 and 0 + 2 * 2 =
  // 4.
  EXPECT_EQ(Show("child.position"), "{x=12,y=4,z=0}");
  EXPECT_EQ(Show("child.lossyScale"), "{x=2,y=2,z=2}");
  Run("child.position = {x = 10, y = 0, z = 2}");
  // The way back divides by the scale: (10 - 10) / 2 = 0 for x and 2 / 2 = 1 for z.
  EXPECT_EQ(Show("child.localPosition"), "{x=0,y=0,z=1}");
  // (14 - 10) / 2 = 2.
  EXPECT_EQ(Show("parent:InverseTransformPoint({x = 14, y = 0, z = 0})"), "{x=2,y=0,z=0}");
  Run("child.localEulerAngles = {x = 0, y = 0, z = 90}");
  // Rounded to the nearest whole number, because an angle that has been through a rotation need
  // not come back as exactly 90.
  EXPECT_EQ(Show("math.floor(child.eulerAngles.z + 0.5)"), "90");

  // The assignment sits in a function because Show() takes an expression. The error names the
  // property as well as the field inside the table that did not fit.
  EXPECT_EQ(Show("(function() child.localPosition = {x = 1, y = 'up'} end)()"),
            "error: test:1: bad value for 'engine.Transform.localPosition' (field 'y': number expected, got "
            "string)");
  EXPECT_EQ(Show("(function() child.localScale = 3 end)()"),
            "error: test:1: bad value for 'engine.Transform.localScale' (table expected, got number)");
}

TEST_F(EngineBindingsTest, TransformsWalkTheHierarchyOfTheirNodes) {
  Node& root = world().CreateNode("root");
  Node& a = world().CreateNode("a", &root);
  world().CreateNode("b", &a);
  Node& other = world().CreateNode("other");
  lua->SetGlobal("root", &root.GetTransform());
  lua->SetGlobal("other", &other.GetTransform());

  EXPECT_EQ(Show("root.childCount"), "1");
  EXPECT_EQ(Show("root:GetChild(0).node.name"), "\"a\"");
  // An index past the last child gives nil and not an error, so scripts can test for it.
  EXPECT_EQ(Show("root:GetChild(5)"), "nil");
  // The slash steps down one level, so the path reaches b, whose parent is a.
  EXPECT_EQ(Show("root:Find('a/b').parent.node.name"), "\"a\"");
  EXPECT_EQ(Show("root:Find('missing')"), "nil");

  // Becoming the first sibling moves other to index 0 and pushes a to 1.
  Run("other:SetParent(root); other:SetAsFirstSibling()");
  EXPECT_EQ(other.Parent(), &root);
  EXPECT_EQ(other.SiblingIndex(), 0);
  EXPECT_EQ(Show("root:Find('a'):GetSiblingIndex()"), "1");
  // A nil parent detaches the node from root.
  Run("other:SetParent(nil)");
  EXPECT_EQ(other.Parent(), nullptr);
}

TEST_F(EngineBindingsTest, RectTransformsSizeAndPlaceTheirRectangles) {
  Node& panel = world().CreateRectNode("panel");
  lua->SetGlobal("panel", panel.GetRect());

  Run("panel.sizeDelta = {x = 200, y = 100}; panel.anchoredPosition = {x = 5, y = 6}");
  // The rectangle is measured from the pivot. With the pivot in the middle it starts at -200 / 2 =
  // -100 and -100 / 2 = -50.
  EXPECT_EQ(Show("panel.rect"), "{height=100,width=200,x=-100,y=-50}");
  EXPECT_EQ(Show("panel.anchoredPosition"), "{x=5,y=6}");
  Run("panel.pivot = {x = 0, y = 0}");
  // A pivot at the corner moves the start to 0, 0 and leaves the size alone.
  EXPECT_EQ(Show("panel.rect"), "{height=100,width=200,x=0,y=0}");
  Run("panel:SetSizeWithCurrentAnchors(engine.RectTransform.Axis.Vertical, 40)");
  // Sizing along the vertical axis changes the height to 40 and keeps the width of 200.
  EXPECT_EQ(Show("panel.sizeDelta"), "{x=200,y=40}");
  EXPECT_EQ(Show("#panel:GetWorldCorners()"), "4");
  EXPECT_EQ(Show("panel.localPosition.x"), "5") << "a rect transform is a transform";
}

TEST_F(EngineBindingsTest, WidgetsTellScriptsOfValueChanges) {
  Node& node = world().CreateRectNode("widgets");
  lua->SetGlobal("toggle", node.AddComponent<engine::Toggle>());
  lua->SetGlobal("slider", node.AddComponent<engine::Slider>());
  // The toggle's value goes through tostring, so the string "false" in the list cannot be mistaken
  // for the slider's number.
  Run("seen = {}; toggle:AddValueChangedListener(function(on) seen[#seen + 1] = tostring(on) end)");
  Run("slider:AddValueChangedListener(function(v) seen[#seen + 1] = v end)");
  // The range and whole-number mode are set before the value, so 2.6 lies within the range and
  // becomes 3. Setting them does not itself call the listener, as the list ends up with a single
  // slider entry.
  Run("toggle.isOn = false; slider.maxValue = 10; slider.wholeNumbers = true; slider.value = 2.6");
  EXPECT_EQ(Show("seen"), "{[1]=\"false\",[2]=3}");
  // 3 out of 10 is 0.3, which has no exact binary form, so the check allows a small margin.
  EXPECT_EQ(Show("slider.normalizedValue > 0.29 and slider.normalizedValue < 0.31"), "true");
}

TEST_F(EngineBindingsTest, ScrollRectsAndLayoutsReachScripts) {
  Node& view = world().CreateRectNode("view");
  view.GetRect()->SetSizeDelta({200, 100});
  auto* scroll = view.AddComponent<engine::ScrollRect>();
  Node& content = world().CreateRectNode("content", &view);
  content.AddComponent<engine::VerticalLayoutGroup>();
  Node& row = world().CreateRectNode("row", &content);
  lua->SetGlobal("scroll", scroll);
  lua->SetGlobal("content", content.GetRect());
  lua->SetGlobal("row", row.GetRect());
  // The content is 500 tall in a view of 100, which leaves 400 to scroll, so the normalized
  // position has a range to work on.
  Run("scroll.content = content; content.sizeDelta = {x = 200, y = 500}; scroll.verticalNormalizedPosition = "
      "0");
  EXPECT_EQ(Show("scroll.verticalNormalizedPosition"), "0");
  Run("engine.UI.LayoutRebuilder.ForceRebuildLayoutImmediate(content)");
  // No frame has been stepped, so the new size must come from the rebuild call itself. As the sole
  // child, the row is stretched over the full content.
  EXPECT_EQ(Show("row.sizeDelta"), "{x=200,y=500}");
}

TEST_F(EngineBindingsTest, ApplicationQuitsAndTellsItsFacts) {
  // A reference to the world's own facts, so values set here are what scripts read, and script
  // writes can be checked through it.
  engine::PlatformFacts& facts = world().App().Facts();
  facts.persistentDataPath = "/data/keel";
  facts.systemLanguage = engine::SystemLanguage::Russian;

  EXPECT_EQ(Show("engine.Application.persistentDataPath"), "\"/data/keel\"");
  EXPECT_EQ(Show("engine.Application.systemLanguage == engine.Application.SystemLanguage.Russian"), "true");
  EXPECT_EQ(Show("engine.Application.internetReachability"), "2");
  Run("engine.Application.sleepTimeout = -1; engine.Application.multiTouchEnabled = false");
  EXPECT_EQ(facts.sleepTimeout, -1);
  EXPECT_FALSE(facts.multiTouchEnabled);
  EXPECT_EQ(Show("(function() engine.Application.screenWidth = 1 end)()"),
            "error: test:1: engine.Application.screenWidth is read-only");

  // Checked before and after, because quitting only raises a request and the test goes on running.
  EXPECT_FALSE(world().App().QuitRequested());
  Run("engine.Application.Quit()");
  EXPECT_TRUE(world().App().QuitRequested());
}

TEST_F(EngineBindingsTest, TimeFollowsTheFrameLoopAndSetsItsScale) {
  Step(3);
  EXPECT_EQ(Show("engine.Time.frameCount"), "3");
  // Three steps give 0.06 seconds, or 0.02 a frame. Scaling and rounding avoids comparing
  // accumulated fractions exactly.
  EXPECT_EQ(Show("math.floor(engine.Time.time * 100 + 0.5)"), "6");
  Run("engine.Time.timeScale = 0.5");
  EXPECT_EQ(world().GetTime().timeScale, 0.5);
  // The new scale shows in the next frame: 0.02 * 0.5 = 0.01, while the unscaled delta stays at
  // 0.02.
  Step();
  EXPECT_EQ(Show("engine.Time.deltaTime"), "0.01");
  EXPECT_EQ(Show("engine.Time.unscaledDeltaTime"), "0.02");
  Run("engine.Time.timeScale = -1");
  EXPECT_EQ(world().GetTime().timeScale, 0) << "the world keeps the scale at 0 or above";
}

// One script-side write and read per widget property, checked on the C++ side.
struct WidgetCase {
  const char* type;
  const char* write;
  const char* read;
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WidgetCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const WidgetCase& c, std::ostream* os) {
  *os << c.type << " " << c.write;
}

class WidgetBindingsTest : public EngineBindingsTest, public ::testing::WithParamInterface<WidgetCase> {};

TEST_P(WidgetBindingsTest, ScriptsReadWhatTheyWrote) {
  const WidgetCase& c = GetParam();
  Node& node = world().CreateRectNode("widget");
  // The component is created from a type name known only at run time, so the bridge must find its
  // bound class from the object and not from the static pointer type.
  lua->SetGlobal("widget", node.AddComponent(c.type));
  Run(c.write);
  EXPECT_EQ(Show(c.read), c.shown) << c.write;
}

// Several rows check corrections: an alpha of 2 is held at 1, an unknown sorting layer reads as
// "Default", a color without a gets a=1, and a font size of -3 reads as 14. A button that is not
// interactable returns false from Click().
INSTANTIATE_TEST_SUITE_P(
    Widgets, WidgetBindingsTest,
    ::testing::Values(
        WidgetCase{"engine.UI.Canvas", "widget.sortingOrder = 7", "widget.sortingOrder", "7"},
        WidgetCase{"engine.UI.Canvas", "widget.sortingLayerName = 'missing'", "widget.sortingLayerName",
                   "\"Default\""},
        WidgetCase{"engine.UI.Canvas", "widget.overrideSorting = true", "widget.overrideSorting", "true"},
        WidgetCase{"engine.UI.CanvasGroup", "widget.alpha = 2", "widget.alpha", "1"},
        WidgetCase{"engine.UI.CanvasGroup", "widget.blocksRaycasts = false", "widget.blocksRaycasts",
                   "false"},
        WidgetCase{"engine.UI.Image", "widget.color = {r = 1, g = 0, b = 0}", "widget.color",
                   "{a=1,b=0,g=0,r=1}"},
        WidgetCase{"engine.UI.Image", "widget.type = engine.UI.Image.Type.Filled; widget.fillAmount = 0.25",
                   "{widget.type, widget.fillAmount}", "{[1]=2,[2]=0.25}"},
        WidgetCase{"engine.UI.Image", "widget.fillMethod = engine.UI.Image.FillMethod.Horizontal",
                   "widget.fillMethod", "0"},
        WidgetCase{"engine.UI.Image", "widget.raycastTarget = false", "widget.raycastTarget", "false"},
        WidgetCase{"engine.UI.RawImage", "widget.uvRect = {x = 0, y = 0, width = 0.5, height = 1}",
                   "widget.uvRect.width", "0.5"},
        WidgetCase{"engine.UI.Text", "widget.text = '你好'; widget.fontSize = 20",
                   "{widget.text, widget.fontSize}", "{[1]=\"你好\",[2]=20}"},
        WidgetCase{"engine.UI.Text", "widget.fontSize = -3", "widget.fontSize", "14"},
        WidgetCase{"engine.UI.Text", "widget.alignment = engine.UI.Text.Alignment.MiddleCenter",
                   "widget.alignment", "4"},
        WidgetCase{"engine.UI.Selectable", "widget.interactable = false", "widget:IsInteractable()", "false"},
        WidgetCase{"engine.UI.Button", "widget.interactable = false", "widget:Click()", "false"},
        WidgetCase{"engine.UI.Image", "widget.rectTransform.sizeDelta = {x = 3, y = 4}",
                   "widget.rectTransform.sizeDelta", "{x=3,y=4}"}),
    keel::test::PrintedCaseName());

TEST_F(EngineBindingsTest, ButtonsCallScriptListenersUntilRemoved) {
  Node& node = world().CreateRectNode("button");
  auto* button = node.AddComponent<engine::Button>();
  lua->SetGlobal("button", button);
  // The id is kept in a global because it is what the later removal needs to find this listener.
  Run("clicks = 0; id = button:AddClickListener(function() clicks = clicks + 1 end)");

  EXPECT_TRUE(button->Click());
  EXPECT_EQ(Show("clicks"), "1");
  EXPECT_EQ(Show("button:RemoveClickListener(id)"), "true");
  // The click still succeeds with no listener left; the unchanged count shows that the script
  // function was not called.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(Show("clicks"), "1");
}

TEST_F(EngineBindingsTest, DestroyingFromScriptsWaitsForTheEndOfTheFrame) {
  Node& node = world().CreateNode("doomed");
  auto* image = world().CreateRectNode("kept").AddComponent<engine::Image>();
  lua->SetGlobal("node", &node);
  lua->SetGlobal("image", image);

  // Covers a node, a single component and nil, which must be accepted without an error.
  Run("engine.Object.Destroy(node); engine.Object.Destroy(image); engine.Object.Destroy(nil)");
  // Still alive here, so the rest of a script may go on using an object in the frame that destroys
  // it.
  EXPECT_EQ(Show("IsNull(node)"), "false");
  Step();
  // Lua still holds both globals, so IsNull() has to tell that the objects behind them are gone.
  EXPECT_EQ(Show("{IsNull(node), IsNull(image)}"), "{[1]=true,[2]=true}");
  EXPECT_EQ(ErrorCount(), 0u);
}

}  // namespace
}  // namespace script::testing
