/*
 * Sets the screen size and safe area on the app's facts and checks how the UI fitters respond. The
 * facts are set before the components wake, because that is when the fitters read them. Woken adds
 * a component whose fields must also be set by then. The parameterised suites compare results over
 * several screens and safe areas, while the single tests cover a zero width, a screen that changes
 * after the wake, and a node without a rect.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "ClientStatics.h"
#include "client/ui/AdaptiveCom.h"
#include "client/ui/FixScreenRatio.h"
#include "client/ui/SafeArea.h"
#include "client/ui/ScreenRatio.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ui/CanvasScaler.h"

namespace keel::test {
namespace {

struct ScreenCase {
  int width;
  int height;
  // 1 for a screen wider than 16:9, otherwise 0; 1920 x 1080 is exactly 16:9 and gives 0.
  float match;             // the scaler's match after FixScreenRatio
  // In these cases it equals the smaller of width / 1280 and height / 720. For 1280 x 960 that is
  // the smaller of 1 and 1.33, so 1.
  float windowRate;        // FixScreenRatio::windowRate
  // The smallest 16:9 size that covers the screen. 1280 x 960 keeps its height and widens to 960 *
  // 16 / 9 = 1706.67; 2340 x 1080 keeps its width and grows to a height of 1316.25.
  engine::Vector3 cover;   // ScreenRatio with IsExtend off
  // The screen's own shape scaled to a height of 720: 2340 x 1080 gives 720 * 2340 / 1080 = 1560.
  engine::Vector3 extend;  // ScreenRatio with IsExtend on
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// ScreenCase.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

class ScreenFittingTest : public ClientTest {
 protected:
  void SetScreen(int width, int height) {
    world().App().Facts().screenWidth = width;
    world().App().Facts().screenHeight = height;
  }
  // A node that wakes with `T` once `configure` has set its fields.
  template <class T, class Configure>
  T* Woken(engine::Node& node, Configure configure) {
    // On an inactive node the added component does not wake. Activating the node after configure
    // makes it wake with its fields set.
    node.SetActive(false);
    T* component = node.AddComponent<T>();
    configure(*component);
    node.SetActive(true);
    return component;
  }
};

class ScreenSizesTest : public ScreenFittingTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenSizesTest, EachFitterFollowsTheScreen) {
  const ScreenCase& c = GetParam();
  SetScreen(c.width, c.height);
  engine::Node& canvasNode = world().CreateRectNode("canvas");
  auto* scaler = canvasNode.AddComponent<engine::CanvasScaler>();
  // The start value 0.5 is neither of the expected results, so a match of 0 or 1 must have been
  // written by FixScreenRatio.
  scaler->SetMatchWidthOrHeight(0.5f);
  auto* fit = canvasNode.AddComponent<FixScreenRatio>();
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match);
  EXPECT_FLOAT_EQ(FixScreenRatio::windowRate, c.windowRate);
  EXPECT_FLOAT_EQ(FixScreenRatio::screenRate, 1280.0f / 720.0f);
  EXPECT_EQ(fit->_screenWidth, c.width);

  for (const bool extend : {false, true}) {
    // A new target for each pass, so the second one does not start from the scale left by the
    // first.
    engine::Node& target = world().CreateNode("bg");
    Woken<ScreenRatio>(world().CreateNode("ratio"), [&](ScreenRatio& ratio) {
      ratio.IsExtend = extend;
      ratio.list.emplace_back(&target.GetTransform());
    });
    const engine::Vector3 expected = extend ? c.extend : c.cover;
    EXPECT_NEAR(target.GetTransform().LocalScale().x, expected.x, 0.01f) << "IsExtend " << extend;
    EXPECT_NEAR(target.GetTransform().LocalScale().y, expected.y, 0.01f) << "IsExtend " << extend;
    EXPECT_FLOAT_EQ(target.GetTransform().LocalScale().z, 1);
  }

  engine::Node& adaptive = world().CreateRectNode("adaptive");
  // Starting from 2 instead of 1 shows that the factor multiplies the existing scale. For 1280 x
  // 960 it is 1280 / 1560 * 960 / 1280 = 0.615, which gives about 1.23.
  adaptive.GetTransform().SetLocalScale({2, 2, 2});
  adaptive.AddComponent<AdaptiveCom>();
  const float factor = 1280.0f / 1560.0f * static_cast<float>(c.height) / static_cast<float>(c.width);
  EXPECT_FLOAT_EQ(adaptive.GetTransform().LocalScale().y, 2 * factor);
  EXPECT_FLOAT_EQ(adaptive.GetTransform().LocalScale().z, 2 * factor);
  EXPECT_EQ(ErrorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenSizesTest,
    ::testing::Values(ScreenCase{2340, 1080, 1, 1.5f, {2340, 1316.25f, 1}, {1560, 720, 1}},
                      ScreenCase{1280, 960, 0, 1, {1706.67f, 960, 1}, {960, 720, 1}},
                      ScreenCase{1920, 1080, 0, 1.5f, {1920, 1080, 1}, {1280, 720, 1}}),
    PrintedCaseName());

TEST_F(ScreenFittingTest, FixScreenRatioFitsAgainOnceWhenTheScreenChangesWithinTheFirstSecond) {
  SetScreen(1280, 960);
  engine::Node& node = world().CreateRectNode("canvas");
  auto* scaler = node.AddComponent<engine::CanvasScaler>();
  node.AddComponent<FixScreenRatio>();
  // One frame passes with the old size, so the change comes after the first fit but within the
  // first second.
  Step(1);
  SetScreen(2340, 1080);
  Step(49);
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0) << "not yet a second of game time";
  // These two frames take the game time past one second, when the second fit happens.
  Step(2);
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1);
  // This size would bring the match back to 0 if it were fitted again.
  SetScreen(1280, 960);
  Step(100);
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1) << "later changes are not seen";
}

TEST_F(ScreenFittingTest, AZeroScreenIsLoggedAndFitsNothing) {
  // AdaptiveCom's factor divides by the width, so a zero must be caught before it reaches a scale.
  // The three fitters log it and leave their start values alone.
  SetScreen(0, 720);
  engine::Node& target = world().CreateNode("bg");
  Woken<ScreenRatio>(world().CreateNode("ratio"),
                     [&](ScreenRatio& ratio) { ratio.list.emplace_back(&target.GetTransform()); });
  engine::Node& canvas = world().CreateRectNode("canvas");
  auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler->SetMatchWidthOrHeight(0.5f);
  canvas.AddComponent<FixScreenRatio>();
  world().CreateRectNode("adaptive").AddComponent<AdaptiveCom>();
  EXPECT_FLOAT_EQ(target.GetTransform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "ScreenRatio: the screen is 0 x 720 pixels"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "FixScreenRatio: the screen is 0 x 720 pixels"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "AdaptiveCom: the screen is 0 x 720 pixels"));
}

// The expected anchors are fractions of the 2340 x 1080 screen, taken from the edges of the safe
// area.
struct SafeAreaCase {
  const char* name;
  engine::Rect safeArea;
  bool conformY;
  engine::Vector2 anchorMin;
  engine::Vector2 anchorMax;
};

void PrintTo(const SafeAreaCase& c, std::ostream* os) {
  *os << c.name;
}

class SafeAreaTest : public ScreenFittingTest, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaTest, ThePanelIsStretchedOverTheConformedSafeArea) {
  const SafeAreaCase& c = GetParam();
  SetScreen(2340, 1080);
  world().App().Facts().safeArea = c.safeArea;
  engine::Node& parent = world().CreateRectNode("screen");
  engine::Node& panel = world().CreateRectNode("panel", &parent);
  // The fixed size must disappear: with both offsets at zero, the panel fills exactly the area
  // between its anchors.
  panel.GetRect()->SetSizeDelta({100, 100});
  Woken<SafeArea>(panel, [&](SafeArea& area) {
    area.ConformY = c.conformY;
    area.Logging = true;
  });
  const engine::RectTransform& rect = *panel.GetRect();
  EXPECT_NEAR(rect.AnchorMin().x, c.anchorMin.x, 1e-6f);
  EXPECT_NEAR(rect.AnchorMin().y, c.anchorMin.y, 1e-6f);
  EXPECT_NEAR(rect.AnchorMax().x, c.anchorMax.x, 1e-6f);
  EXPECT_NEAR(rect.AnchorMax().y, c.anchorMax.y, 1e-6f);
  EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{0, 0}));
  EXPECT_EQ(rect.OffsetMax(), (engine::Vector2{0, 0}));
  EXPECT_TRUE(Logged(base::LogLevel::Info, "New safe area applied to panel:"));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{"NotchLeftFullHeight", {132, 40, 2208, 1000}, false, {132.0f / 2340, 0}, {1, 1}},
        SafeAreaCase{"NotchLeftConformY",
                     {132, 40, 2208, 1000},
                     true,
                     {132.0f / 2340, 40.0f / 1080},
                     {1, 1040.0f / 1080}},
        SafeAreaCase{"NoNotch", {0, 0, 2340, 1080}, false, {0, 0}, {1, 1}}),
    PrintedCaseName());

TEST_F(ScreenFittingTest, SafeAreaAppliesOnlyWhenTheSafeAreaOrTheScreenChanged) {
  SetScreen(2340, 1080);
  world().App().Facts().safeArea = engine::Rect{132, 0, 2208, 1080};
  engine::Node& panel = world().CreateRectNode("panel");
  auto* area = Woken<SafeArea>(panel, [](SafeArea& a) { a.Logging = true; });
  // The log line serves as a counter: one is written per applied safe area, and waking applies it
  // once.
  EXPECT_EQ(log().Count(base::LogLevel::Info), 1u);
  area->Refresh();
  EXPECT_EQ(log().Count(base::LogLevel::Info), 1u) << "nothing changed";
  // The orientation counts as a change even though the area and size stay the same, but it is
  // noticed when Refresh is called, not by the frames in between.
  world().App().Facts().orientation = engine::ScreenOrientation::LandscapeRight;
  Step(5);
  EXPECT_EQ(log().Count(base::LogLevel::Info), 1u) << "a rotation after the wake is not followed";
  area->Refresh();
  EXPECT_EQ(log().Count(base::LogLevel::Info), 2u);
}

TEST_F(ScreenFittingTest, SafeAreaOnANodeWithoutARectDestroysTheNode) {
  engine::Node& plain = world().CreateNode("plain");
  plain.AddComponent<SafeArea>();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "plain has no rect node: the safe area cannot be applied"));
  // The error is logged as soon as the component is added; the node is looked up after a frame,
  // when its destruction has taken effect.
  Step(1);
  EXPECT_EQ(world().FindNode("plain"), nullptr);
}

}  // namespace
}  // namespace keel::test
