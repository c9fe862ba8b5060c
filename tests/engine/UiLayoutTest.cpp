// Layout groups, the content-size fitter and the canvas scaler, laid out by the canvas update of a frame
// or at once by "lay out now".
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace keel::test {
namespace {

using engine::Vector2;

// The default font's line at size 20: (1918 + 483) * 20 / 2048.
constexpr float kLine = 23.4473f;

class UiLayoutTest : public EngineTest {
 protected:
  // The members are initialised in this order: the canvas node has to exist before its component
  // and before the group that becomes its child.
  engine::Node& canvasNode = world().CreateRectNode("canvas");
  engine::Canvas* canvas = canvasNode.AddComponent<engine::Canvas>();
  engine::Node& group = world().CreateRectNode("group", &canvasNode);

  // Makes a child of the group with a known size. Groups that control their children overwrite
  // that size; those that do not must keep it.
  engine::RectTransform& Child(const std::string& name, Vector2 size = {100, 100}) {
    engine::RectTransform& rect = world().CreateRectNode(name, &group).MakeRect();
    rect.SetSizeDelta(size);
    return rect;
  }
  // The text also serves as the node's name. Size 20 matches kLine, so the preferred height of a
  // single-line text is one kLine.
  engine::Text& TextChild(const std::string& text) {
    engine::RectTransform& rect = Child(text);
    auto* t = rect.GetNode().AddComponent<engine::Text>();
    t->SetFontSize(20);
    t->SetText(text);
    return *t;
  }
  // The child's left and top edges, measured from the group's top-left corner.
  static Vector2 TopLeftInset(const engine::RectTransform& child) {
    // Rects are relative to each node's own pivot and y points up, so the child's left edge is its
    // position plus its rect's x, and the vertical inset is the parent's top minus the child's
    // top. For a centred 50 x 30 child at (-40, 0) in a centred 300 x 100 parent this gives -40 -
    // 25 + 150 = 85 and 50 - 15 = 35. The child's rotation and scale are not taken into account.
    const engine::RectTransform& parent = *child.GetNode().Parent()->GetRect();
    const engine::Rect p = parent.LocalRect();
    const engine::Rect r = child.LocalRect();
    const engine::Vector3 at = child.LocalPosition();
    return {at.x + r.x - p.x, p.YMax() - (at.y + r.YMax())};
  }
  static void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }
};

TEST_F(UiLayoutTest, VerticalGroupStacksTextsAtTheirPreferredHeightsAndFitsItself) {
  group.MakeRect().SetSizeDelta({200, 300});
  auto* layout = group.AddComponent<engine::VerticalLayoutGroup>();
  // The order is left, right, top, bottom: the children end up 200 - 10 - 10 = 180 wide and the
  // first starts 5 below the top.
  layout->SetPadding({10, 10, 5, 5});
  layout->SetSpacing(4);
  // The group is 300 high and its content needs only about 88, so with forced expansion on, the
  // children would share the surplus instead of keeping one line each.
  layout->SetChildForceExpandHeight(false);
  engine::Text& first = TextChild("你好世界");
  TextChild("你好");
  engine::Text& third = TextChild("你");
  // Here the layout is done by the frame itself; the later rebuild in this test does it without a
  // frame.
  Step();
  ExpectNear(first.GetRectTransform().Size(), {180, kLine});
  ExpectNear(TopLeftInset(first.GetRectTransform()), {10, 5});
  // Two lines and two gaps lie above the third child: 5 + 2 * (23.4473 + 4) = 59.89.
  ExpectNear(TopLeftInset(third.GetRectTransform()), {10, 5 + 2 * (kLine + 4)});

  group.AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group.GetRect());
  // Vertical padding 10, three lines and two gaps of 4 make about 88.34. Only the vertical fit was
  // set, so the width stays at 200.
  EXPECT_NEAR(group.GetRect()->Size().y, 10 + 3 * kLine + 8, 1e-3f);
  EXPECT_NEAR(group.GetRect()->Size().x, 200, 1e-3f);
}

// With size control and forced expansion off, the children keep their own sizes and the row is
// centred as a block. It needs 50 + 10 + 70 = 130, so it starts at (300 - 130) / 2 = 85, the
// second child follows at 85 + 50 + 10 = 145, and both sit (100 - 30) / 2 = 35 from the top.
TEST_F(UiLayoutTest, HorizontalGroupWithoutControlPlacesChildrenByAlignment) {
  group.MakeRect().SetSizeDelta({300, 100});
  auto* layout = group.AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  layout->SetSpacing(10);
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  engine::RectTransform& a = Child("a", {50, 30});
  engine::RectTransform& b = Child("b", {70, 30});
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group.GetRect());
  ExpectNear(a.Size(), {50, 30});
  ExpectNear(TopLeftInset(a), {85, 35});
  ExpectNear(TopLeftInset(b), {145, 35});
  EXPECT_FLOAT_EQ(layout->PreferredWidth(), 130);
}

// The group's defaults control and expand the children, so their own 100 x 100 is replaced. The
// 300 less one gap of 20 leaves 280, or 140 each, and the second child starts at 140 + 20 = 160.
TEST_F(UiLayoutTest, HorizontalGroupGivesTheSurplusToFlexibleChildren) {
  group.MakeRect().SetSizeDelta({300, 100});
  group.AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(20);
  engine::RectTransform& a = Child("a");
  engine::RectTransform& b = Child("b");
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group.GetRect());
  ExpectNear(a.Size(), {140, 100});
  ExpectNear(TopLeftInset(b), {160, 0});
}

struct GridCase {
  const char* name;
  engine::GridLayoutGroup::Constraint constraint;
  engine::GridLayoutGroup::Corner corner;
  engine::GridLayoutGroup::Axis axis;
  // Insets of the first and the fifth cell from the group's top-left corner, whichever corner the
  // filling starts from.
  Vector2 first, last;
  float preferredHeight;
};

void PrintTo(const GridCase& c, std::ostream* os) {
  *os << c.name;
}

class GridLayoutTest : public UiLayoutTest, public ::testing::WithParamInterface<GridCase> {};

// Five 40 x 30 cells with spacing 5 in a 130-wide group: three columns fit.
TEST_P(GridLayoutTest, PlacesCellsFromTheStartCorner) {
  const GridCase& c = GetParam();
  group.MakeRect().SetSizeDelta({130, 200});
  auto* grid = group.AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({40, 30});
  grid->SetSpacing({5, 5});
  grid->SetConstraint(c.constraint);
  // Set for every case, but only the fixed-count constraints show it: the flexible cases still
  // expect three columns.
  grid->SetConstraintCount(2);
  grid->SetStartCorner(c.corner);
  grid->SetStartAxis(c.axis);
  std::vector<engine::RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Child("cell" + std::to_string(i)));
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*group.GetRect());
  ExpectNear(cells[0]->Size(), {40, 30});
  ExpectNear(TopLeftInset(*cells[0]), c.first);
  // The fifth cell shows both the wrap point and the direction of filling, as it lies in the
  // incomplete last row or column.
  ExpectNear(TopLeftInset(*cells[4]), c.last);
  EXPECT_FLOAT_EQ(grid->PreferredHeight(), c.preferredHeight);
}

using Grid = engine::GridLayoutGroup;
// Three columns take exactly 3 * 40 + 2 * 5 = 130, and five cells then need two rows, 2 * 30 + 5 =
// 65. From the lower right, the first cell lands in the third column of the second row (90, 35),
// and the block itself stays at the top of the 200-high group. Two columns need three rows, 100
// high, with the fifth cell at 2 * 35 = 70. Filling columns first with two rows puts the fifth
// cell at the top of the third column.
INSTANTIATE_TEST_SUITE_P(Cells, GridLayoutTest,
                         ::testing::Values(GridCase{"flexible_rows_first",
                                                    Grid::Constraint::Flexible,
                                                    Grid::Corner::UpperLeft,
                                                    Grid::Axis::Horizontal,
                                                    {0, 0},
                                                    {45, 35},
                                                    65},
                                           GridCase{"flexible_from_lower_right",
                                                    Grid::Constraint::Flexible,
                                                    Grid::Corner::LowerRight,
                                                    Grid::Axis::Horizontal,
                                                    {90, 35},
                                                    {45, 0},
                                                    65},
                                           GridCase{"two_columns",
                                                    Grid::Constraint::FixedColumnCount,
                                                    Grid::Corner::UpperLeft,
                                                    Grid::Axis::Horizontal,
                                                    {0, 0},
                                                    {0, 70},
                                                    100},
                                           GridCase{"two_rows_columns_first",
                                                    Grid::Constraint::FixedRowCount,
                                                    Grid::Corner::UpperLeft,
                                                    Grid::Axis::Vertical,
                                                    {0, 0},
                                                    {90, 0},
                                                    65}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScalerCase {
  const char* name;
  int width, height;
  float match;
  float factor;
};

void PrintTo(const ScalerCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasScalerTest : public UiLayoutTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, ScalesTheRootCanvasToTheScreen) {
  const ScalerCase& c = GetParam();
  world().App().Facts().screenWidth = c.width;
  world().App().Facts().screenHeight = c.height;
  auto* scaler = canvasNode.AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(c.match);
  Step();
  EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-3f);
  ExpectNear(canvasNode.GetRect()->Size(), {c.width / c.factor, c.height / c.factor});
  // An overlay canvas's world space is the screen's pixels.
  const auto corners = canvasNode.GetRect()->WorldCorners();
  // Corner 0 is the bottom-left and corner 2 the top-right one, so together they pin the canvas to
  // the whole screen.
  ExpectNear({corners[0].x, corners[0].y}, {0, 0});
  ExpectNear({corners[2].x, corners[2].y}, {static_cast<float>(c.width), static_cast<float>(c.height)});
}

// Matching height gives 1080 / 720 = 1.5 and matching width 2340 / 1280 = 1.828125. Halfway gives
// the square root of their product, 1.655955, where a plain average would give 1.664. At the
// design size both ratios are 1, so the match value makes no difference.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{"wide_follows_height", 2340, 1080, 1, 1.5f},
                                           ScalerCase{"wide_follows_width", 2340, 1080, 0, 1.828125f},
                                           ScalerCase{"halfway_is_the_geometric_mean", 2340, 1080, 0.5f,
                                                      1.655955f},
                                           ScalerCase{"design_size", 1280, 720, 0.3f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the canvas node itself carries the layout group, so "group" is its only child and fills it.
// The test changes just the screen width and marks nothing for layout; the next frame has to
// notice the new canvas size by itself.
TEST_F(UiLayoutTest, ScreenSizeChangesReachTheLayoutInTheNextFrame) {
  canvasNode.AddComponent<engine::VerticalLayoutGroup>();
  engine::RectTransform& only = group.MakeRect();
  Step();
  ExpectNear(only.Size(), {1280, 720});
  world().App().Facts().screenWidth = 1000;
  Step();
  ExpectNear(only.Size(), {1000, 720});
}

}  // namespace
}  // namespace keel::test
