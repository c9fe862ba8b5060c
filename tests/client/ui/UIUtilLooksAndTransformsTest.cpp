/*
 * Exercises UIUtil's calls for colours, gradients, grey and dark looks, parenting, rect values,
 * screen ratio, activation, cloning and click callbacks. The fixture builds a small node tree in a
 * test world. The tests hand UIUtil a root transform plus a slash-separated path, then read the
 * result straight from the component or node that the path names. Failures are checked through the
 * captured log, by exact text or by the number of errors, so a reworded message in UIUtil breaks
 * these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/Gradient.h"
#include "client/ui/UIUtil.h"
#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

// The tree is Canvas/panel with the children icon, hidden and label, and hidden has a child named
// deep. The node hidden is switched off while deep keeps its own flag, so hiddenImage is inactive
// only through its parent. That lets a test tell whether a sweep over the subtree enters inactive
// branches.
class UIUtilLooksTest : public ClientTest {
 protected:
  UIUtilLooksTest() {
    engine::Node& canvas = world().CreateRectNode("Canvas");
    engine::Node& panel = world().CreateRectNode("panel", &canvas);
    image = world().CreateRectNode("icon", &panel).AddComponent<engine::Image>();
    engine::Node& hidden = world().CreateRectNode("hidden", &panel);
    hidden.SetActive(false);
    hiddenImage = world().CreateRectNode("deep", &hidden).AddComponent<engine::Image>();
    label = world().CreateRectNode("label", &panel).AddComponent<engine::Text>();
    root = &canvas.GetTransform();
  }
  engine::Transform* root = nullptr;
  engine::Image* image = nullptr;
  engine::Image* hiddenImage = nullptr;
  engine::Text* label = nullptr;
};

// Hex digits are read in pairs as red, green, blue and an optional alpha. In "ff000080" the last
// pair is 0x80, which is 128, so alpha is 128 / 255. With six digits alpha is 1, and text that is
// no colour gives zero in all four channels.
TEST_F(UIUtilLooksTest, HtmlColoursParseOrGiveTransparentBlack) {
  struct Case {
    std::string text;
    engine::Color color;
  };
  const std::vector<Case> cases = {
      {"ff000080", {1, 0, 0, 128 / 255.0f}},
      {"00ff00", {0, 1, 0, 1}},
      {"no colour", {0, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(engine::ApproxEqual(UIUtil::ParseHtmlString2Color(c.text), c.color)) << c.text;
  // Here the text carries a leading hash, while the table above has none; both forms parse.
  UIUtil::SetGraphicColorByStr(root, "#0000ff", "panel/icon");
  EXPECT_EQ(image->GetColor(), (engine::Color{0, 0, 1, 1}));
  UIUtil::SetGraphicColor(root, 255, 0, 0, "panel/icon");
  // SetGraphicColor takes channels from 0 to 255, but the alpha call takes a fraction and replaces
  // alpha alone, so the red set one line earlier must survive.
  UIUtil::SetGraphicAlpha(root, 0.25f, "panel/icon");
  EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 0.25f}));
}

// Gradient stores Color32 bytes, so the pair "80" arrives as 128 and not as a fraction.
TEST_F(UIUtilLooksTest, GradientColoursParseWithOrWithoutTheirHash) {
  auto* gradient = label->GetNode().AddComponent<Gradient>();
  UIUtil::SetGradient(root, "ff0000", "#00ff0080", "panel/label");
  EXPECT_EQ(gradient->topColor, (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(gradient->bottomColor, (engine::Color32{0, 255, 0, 128}));
  // Unreadable text overwrites the colours set before with transparent black instead of keeping
  // them, and it logs nothing. The zero error count has to be checked before the next call, which
  // does log.
  UIUtil::SetGradient(root, "no colour", "", "panel/label");
  EXPECT_EQ(gradient->topColor, (engine::Color32{0, 0, 0, 0}));
  EXPECT_EQ(gradient->bottomColor, (engine::Color32{0, 0, 0, 0}));
  EXPECT_EQ(ErrorCount(), 0u);
  // The icon has no Gradient. None is added for it; the call logs the component type and the
  // node's full path from Canvas down.
  UIUtil::SetGradient(root, "ff0000", "00ff00", "panel/icon");
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "Component 《 Gradient 》 is not find, tf path = Canvas/panel/icon\n"));
}

// Dark and normal looks write fixed red, green and blue values and leave alpha alone. The previous
// tint is not remembered: 0.2, 0.4, 0.6 turns into 0.5 three times when dark, and then into 1
// three times when normal.
TEST_F(UIUtilLooksTest, DarkLooksReachInactiveNodesAndKeepAlpha) {
  image->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
  hiddenImage->SetColor({1, 1, 1, 0.3f});
  UIUtil::SetImageDarkAll(root, true);
  EXPECT_EQ(image->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(hiddenImage->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 0.3f}));
  EXPECT_EQ(label->GetColor(), engine::Color::White());  // images only
  UIUtil::SetImageDarkAll(root, false);
  EXPECT_EQ(image->GetColor(), (engine::Color{1, 1, 1, 0.5f}));

  // A tint set by hand shows that the normal look writes white even on a graphic that was not dark
  // before. The text is then reached by SetGraphicDarkAll, which SetImageDarkAll passed over.
  label->SetColor({0.1f, 0.9f, 0.3f, 0.7f});
  UIUtil::SetGraphicDark(root, false, "panel/label");
  EXPECT_EQ(label->GetColor(), (engine::Color{1, 1, 1, 0.7f}));
  UIUtil::SetGraphicDarkAll(root, true);
  EXPECT_EQ(label->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 0.7f}));

  // mat_gray is static and shared by all callers, so the test plants a material here and sets it
  // back to null below, to keep it from reaching later tests.
  UIUtil::mat_gray = engine::Material::Create("gray");
  UIUtil::SetGaryAll(root, true);
  EXPECT_EQ(hiddenImage->GetMaterial(), UIUtil::mat_gray);
  // Turning grey off sets the material to null rather than to one saved earlier.
  UIUtil::SetGary(root, false, "panel/hidden/deep");
  EXPECT_EQ(hiddenImage->GetMaterial(), nullptr);
  UIUtil::mat_gray = nullptr;

  EXPECT_EQ(ErrorCount(), 0u);
  // Three null roots give two error lines: SetGraphicDarkAll returns silently, while the other two
  // log. The count of 2 fixes that difference.
  UIUtil::SetImageDarkAll(nullptr, true);
  UIUtil::SetGaryAll(nullptr, true);
  UIUtil::SetGraphicDarkAll(nullptr, true);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "SetImageDarkAll error,tf is null\n"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "SetGaryAll rtf is null\n"));
  EXPECT_EQ(ErrorCount(), 2u);
}

// A failed lookup must not detach the node or reset its position. The odd position 5, 6 makes any
// such reset visible.
TEST_F(UIUtilLooksTest, SetParentToAMissingPathLeavesTheNodeWhereItIs) {
  engine::Node& item = world().CreateRectNode("item", root->GetNode().Find("panel"));
  item.GetTransform().SetLocalPosition({5, 6, 0});
  using Move = void (*)(engine::Transform*, engine::Transform*, const std::string&);
  // Both functions share one signature, so a function pointer runs the same checks on each.
  for (Move move : {&UIUtil::SetParent, &UIUtil::SetParentIgnoreTransform}) {
    move(&item.GetTransform(), root, "panel/nowhere");
    EXPECT_EQ(item.Parent()->Name(), "panel");
    EXPECT_EQ(item.GetTransform().LocalPosition(), (engine::Vector3{5, 6, 0}));
    EXPECT_TRUE(Logged(base::LogLevel::Error,
                       "UIUtil.FindTransform tf is null, root = Canvas path = \"panel/nowhere\""));
    // Without this the second pass could find the first pass's line and succeed even if its own
    // call logged nothing.
    log().Clear();
  }
  // On success SetParent also clears the local position, so 5, 6, 0 becomes 0, 0, 0 under the new
  // parent. The target may be inactive.
  UIUtil::SetParent(&item.GetTransform(), root, "panel/hidden");
  EXPECT_EQ(item.Parent()->Name(), "hidden");
  EXPECT_EQ(item.GetTransform().LocalPosition(), (engine::Vector3{0, 0, 0}));
  UIUtil::SetParent(nullptr, root, "");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "transform = null   parent = Canvas\n"));
}

// The two-value setters fill in the third axis themselves: position ends with z 0 and scale with z
// 1.
TEST_F(UIUtilLooksTest, RectSettersAddTheirOwnLineWhenTheRectIsMissing) {
  UIUtil::SetUIPosition(root, 3, 4, "panel/icon");
  UIUtil::SetUIScale(root, 2, 3, "panel/icon");
  UIUtil::SetSizeDelta(root, 40, 50, "panel/icon");
  const engine::RectTransform& rect = *image->GetNode().GetRect();
  EXPECT_EQ(rect.LocalPosition(), (engine::Vector3{3, 4, 0}));
  EXPECT_EQ(rect.LocalScale(), (engine::Vector3{2, 3, 1}));
  EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{40, 50}));
  UIUtil::SetSizeDelta(root, 1, 1, "panel/none");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "SetSizeDelta rtf is null\n"));
  EXPECT_EQ(ErrorCount(), 2u);  // the lookup's line and its own
}

// The ratio is 1280 / design * height / width. For 1080x2340 and a design of 1560 that is about
// 0.8205 * 2.1667 = 1.7778, and for 1280x720 with 1280 it is 0.5625. A zero width or a zero design
// would divide by zero, so those rows expect 0.
TEST_F(UIUtilLooksTest, AdaptiveRatioGuardsAZeroScreen) {
  engine::PlatformFacts& facts = world().App().Facts();
  struct Case {
    int width, height;
    float design;
    float ratio;
  };
  const std::vector<Case> cases = {
      {1080, 2340, 1560, 1280.0f / 1560 * 2340.0f / 1080},
      {1280, 720, 1280, 720.0f / 1280},
      {0, 0, 1280, 0},
      {1280, 720, 0, 0},
  };
  for (const Case& c : cases) {
    facts.screenWidth = c.width;
    facts.screenHeight = c.height;
    EXPECT_FLOAT_EQ(UIUtil::AdaptiveRatio(c.design), c.ratio) << c.width << "x" << c.height;
  }
  EXPECT_EQ(ErrorCount(), 2u);
  // The loop leaves the last row's 1280x720 in the platform facts, and the height is read back
  // from there.
  EXPECT_EQ(UIUtil::GetScreenheight(), 720);
}

// The fixture starts with this node inactive, so switching it on and then off again changes its
// flag both times.
TEST_F(UIUtilLooksTest, ActivationChangesOnlyWhatDiffers) {
  engine::Node& hidden = *root->GetNode().Find("panel/hidden");
  UIUtil::SetTfActive(root, true, "panel/hidden");
  EXPECT_TRUE(hidden.ActiveSelf());
  UIUtil::SetGoActive(&hidden, false);
  EXPECT_FALSE(hidden.ActiveSelf());
  UIUtil::SetTfActive(nullptr, true, "x");
  UIUtil::SetGoActive(nullptr, true);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "SetTfActive tf is null, path = x\n"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "SetGoActive go is null\n"));
  EXPECT_EQ(UIUtil::Instantiate(nullptr, root, "copy"), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Instantiate go is null\n"));
  // The copy takes the given name and hangs directly under the given parent, although its source
  // sits one level deeper, under panel.
  engine::Transform* copy = UIUtil::InstantiateTrans(&image->GetNode(), root, "copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetNode().Name(), "copy");
  EXPECT_EQ(copy->GetNode().Parent(), &root->GetNode());
}

// Both callbacks write to the same list. If the second registration were added to the first,
// "first" would stand in the list ahead of "ok". The "ok" is the node's name, which shows that the
// callback receives the button's own transform.
TEST_F(UIUtilLooksTest, ClickCallbackIsReplacedNotAdded) {
  engine::Node& node = world().CreateRectNode("ok", &root->GetNode());
  auto* button = node.AddComponent<engine::Button>();
  std::vector<std::string> calls;
  UIUtil::SetOnClickBTN(
      root, [&](engine::Transform*) { calls.push_back("first"); }, "ok");
  UIUtil::SetOnClickBTN(
      root, [&](engine::Transform* tf) { calls.push_back(tf->GetNode().Name()); }, "ok");
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
}

}  // namespace
}  // namespace keel::test
