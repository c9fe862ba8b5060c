/*
 * Checks static helpers that change transforms, sorting, child lists and text. The first tests
 * call ShortcutExtensions on freshly made nodes and read the result back from the engine
 * components. The title tests share a fixture whose box width is measured in copies of one letter,
 * so the expected line breaks do not depend on the font's real metrics. The countdown runs as a
 * routine on the text component and advances only as frames are stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "base/Utf.h"
#include "client/ui/ExpandSceneNode.h"
#include "client/ui/GameFun.h"
#include "client/ui/ShortcutExtensions.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using NodeHelpersTest = ClientTest;

TEST_F(NodeHelpersTest, PivotMovesKeepTheRectOnScreenOnlyWhenAsked) {
  engine::Node& node = world().CreateRectNode("box");
  engine::RectTransform& rect = *node.GetRect();
  rect.SetSizeDelta({100, 50});
  const std::array<engine::Vector3, 4> before = rect.WorldCorners();
  ShortcutExtensions::SetPivot(&rect, {0, 0});
  // The 100 by 50 rect starts with its pivot in the centre, so moving the pivot to the lower left
  // corner shifts the position by -50 and -25 to keep the corners in place.
  EXPECT_EQ(rect.LocalPosition(), (engine::Vector3{-50, -25, 0}));
  EXPECT_EQ(rect.WorldCorners(), before);
  // SetPivotX leaves the position alone, so the rect itself moves: x ran from -50 to 50 and now
  // runs from -150 to -50.
  ShortcutExtensions::SetPivotX(&rect, 1);
  EXPECT_NE(rect.WorldCorners(), before);

  ShortcutExtensions::SetScaleX(&rect, 2);
  ShortcutExtensions::SetScaleY(&rect, 3);
  EXPECT_EQ(rect.LocalScale(), (engine::Vector3{2, 3, 1}));
  // The uniform scale covers x and y only; z stays 1.
  ShortcutExtensions::SetScale(&rect, 4);
  EXPECT_EQ(rect.LocalScale(), (engine::Vector3{4, 4, 1}));
  ShortcutExtensions::SetAnchoredPosY(&rect, 7);
  EXPECT_EQ(rect.AnchoredPosition().y, 7);
  ShortcutExtensions::SetPivot(nullptr, {0, 0});
  EXPECT_TRUE(Logged(base::LogLevel::Error, "ShortcutExtensions.SetPivot: the object is null\n"));
}

// A rect node gets a Canvas and a plain node a SortingGroup. An empty layer name changes the order
// but keeps the layer set before, and the second call reuses the component, hence the single
// SortingGroup.
TEST_F(NodeHelpersTest, SortingOrderGoesToTheCanvasOrTheSortingGroup) {
  engine::SortingLayers::Add("Top");
  engine::Node& ui = world().CreateRectNode("ui");
  ShortcutExtensions::SetSortingOrder(&ui, 5, "Top");
  ShortcutExtensions::SetSortingOrder(&ui, 6, "");
  auto* canvas = ui.GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->SortingOrder(), 6);
  EXPECT_EQ(canvas->SortingLayerName(), "Top");

  engine::Node& plain = world().CreateNode("model");
  ShortcutExtensions::SetSortingOrder(&plain, 3, "Top");
  ShortcutExtensions::SetSortingOrder(&plain, 4, "");
  ASSERT_EQ(plain.GetComponents<engine::SortingGroup>().size(), 1u);
  EXPECT_EQ(plain.GetComponent<engine::SortingGroup>()->SortingOrder(), 4);
  EXPECT_EQ(plain.GetComponent<engine::SortingGroup>()->SortingLayerName(), "Top");
}

TEST_F(NodeHelpersTest, ChildrenAreListedAndRemovedAtTheEndOfTheFrame) {
  engine::Node& parent = world().CreateNode("list");
  world().CreateNode("a", &parent);
  world().CreateNode("b", &parent);
  const std::vector<engine::Transform*> children = ShortcutExtensions::GetAllChildren(&parent.GetTransform());
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[1]->GetNode().Name(), "b");
  ShortcutExtensions::RemoveAllChildren(&parent.GetTransform());
  // Removal is deferred: both children still count until the frame has been stepped.
  EXPECT_EQ(parent.ChildCount(), 2u);
  Step();
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(ExpandSceneNode::GetPath(&parent), "list");
}

class TitleTextTest : public ClientTest {
 protected:
  TitleTextTest() {
    engine::Node& node = world().CreateRectNode("title");
    text = node.AddComponent<engine::Text>();
    text->SetFontSize(20);
  }
  // A rect that holds `units` copies of "M" on one line, with the one-pixel margin of the rule.
  void WidthFor(float units) {
    const float m = GameFun::GetWidth("M", &text->GetTransform());
    // For 5 units the width is 5m + 1.5. The margin takes one pixel, and the remaining half pixel
    // keeps rounding from pushing the last letter out.
    text->GetNode().GetRect()->SetSizeDelta({m * units + 1.5f, 60});
  }
  engine::Text* text = nullptr;
};

TEST_F(TitleTextTest, TwoLinesThenAnEllipsisInsideTheSecondLine) {
  // One character of four UTF-8 bytes, which is two UTF-16 units. A cut between those units would
  // leave half a character, which the validity check below would catch.
  const std::string face = "\xF0\x9F\x98\x80";
  WidthFor(5);
  struct Case {
    std::string title;
    std::string shown;
  };
  // Five letters fit on a line. Seven split into 5 and 2; of thirteen, 5 fill the first line, one
  // stays before the dots and the other 7 are dropped.
  const std::vector<Case> cases = {
      {"MMM", "MMM"},
      {"MMMMMMM", "MMMMM\nMM"},
      {"MMMMMMMMMMMMM", "MMMMM\nM..."},
      // Line 2 holds only two units when it overflows: the cut stops at the line break.
      {"MMMMM" + face + "MMMMM", "MMMMM\n..."},
  };
  for (const Case& c : cases) {
    GameFun::SetTitleText(c.title, &text->GetTransform());
    EXPECT_EQ(text->GetText(), c.shown) << c.title;
    EXPECT_TRUE(base::IsValidUtf8(text->GetText()));
  }
}

// The break goes in before the first letter because not even that fits, and the second line then
// has room for no letter in front of the dots.
TEST_F(TitleTextTest, AFirstCharacterWiderThanTheBoxLeavesTheFirstLineEmpty) {
  text->GetNode().GetRect()->SetSizeDelta({2, 60});
  GameFun::SetTitleText("MM", &text->GetTransform());
  EXPECT_EQ(text->GetText(), "\n...");
  GameFun::SetTitleText("M", nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIUtil.GetComponent transform is null"));
}

// From 3, the routine writes 2, 1 and 0 about a second apart and never writes the 3 itself.
// Nothing appears in the first 49 frames, and all three values are there by frame 199, or 3.98 s.
TEST_F(TitleTextTest, CountdownShowsEachSecondAndEnds) {
  std::vector<std::string> shown;
  text->RegisterDirtyVerticesCallback([&] { shown.push_back(text->GetText()); });
  engine::RoutineHandle run = text->StartRoutine(GameFun::UpdateTime(text, 3));
  Step(49);
  EXPECT_TRUE(shown.empty());
  Step(150);
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
  // Starting from 0 writes nothing, so the list still has three entries after another 1.2 s.
  text->StartRoutine(GameFun::UpdateTime(text, 0));
  Step(60);
  EXPECT_EQ(shown.size(), 3u);
}

}  // namespace
}  // namespace keel::test
