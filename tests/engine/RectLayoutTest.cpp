// The rect layout formulas as tables: a 400 x 200 parent centred on the origin, children placed by anchors,
// pivot, anchored position and size delta.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace keel::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// The inputs of one layout. The case tables fill this by position, so reordering the fields would
// silently change the meaning of each row.
struct Placement {
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

class RectLayoutTest : public EngineTest {
 protected:
  // Runs after both members below exist. With this size the parent spans (-200, -100) to (200,
  // 100), the numbers behind the expected corners in the tables.
  RectLayoutTest() { parent.SetSizeDelta({400, 200}); }

  // Writes all five layout inputs, so nothing from an earlier placement is left over, and returns
  // the shared child for reading.
  engine::RectTransform& Place(const Placement& p) {
    child.SetAnchorMin(p.anchorMin);
    child.SetAnchorMax(p.anchorMax);
    child.SetPivot(p.pivot);
    child.SetAnchoredPosition(p.anchoredPosition);
    child.SetSizeDelta(p.sizeDelta);
    return child;
  }
  // The tolerance absorbs float rounding from the anchor and pivot products. It is absolute, which
  // suits coordinates of a few hundred units.
  static void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  }

  // Must stay declared before child, whose initialiser takes this rect's node as its parent.
  engine::RectTransform& parent = world().CreateRectNode("parent").MakeRect();
  engine::RectTransform& child = world().CreateRectNode("child", &parent.GetNode()).MakeRect();
};

// One placement with the results it must give. Size is the anchor span times the parent size plus
// the size delta. The local position is the pivot's place between the anchors plus the anchored
// position. OffsetMin is the anchored position minus pivot times size delta, and offsetMax is
// offsetMin plus size delta.
struct FormulaCase {
  const char* name;
  Placement placement;
  Vector2 size, localPosition, offsetMin, offsetMax, worldBottomLeft, worldTopRight;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const FormulaCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds the parameter to a fixture that already has a test base class, where
// TestWithParam would bring in a second one.
class RectFormulaTest : public RectLayoutTest, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(RectFormulaTest, DerivesSizePositionOffsetsAndCorners) {
  const FormulaCase& c = GetParam();
  engine::RectTransform& rect = Place(c.placement);
  ExpectNear(rect.Size(), c.size);
  const Vector3 local = rect.LocalPosition();
  ExpectNear({local.x, local.y}, c.localPosition);
  ExpectNear(rect.OffsetMin(), c.offsetMin);
  ExpectNear(rect.OffsetMax(), c.offsetMax);
  // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole rect as
  // long as it is not rotated.
  const auto corners = rect.WorldCorners();
  ExpectNear({corners[0].x, corners[0].y}, c.worldBottomLeft);
  ExpectNear({corners[2].x, corners[2].y}, c.worldTopRight);
}

// Take stretched_horizontally_pivot_left: the width is 1 * 400 - 20 = 380 and the height 0 * 200 +
// 30 = 30. The pivot sits on the left anchor at -200, so adding the anchored 10 gives a local x of
// -190, and the right edge is -190 + 380 = 190. The lambda turns each case name into a test name,
// so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectFormulaTest,
    ::testing::Values(FormulaCase{"point_centre",
                                  {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}},
                                  {100, 50},
                                  {10, 20},
                                  {-40, -5},
                                  {60, 45},
                                  {-40, -5},
                                  {60, 45}},
                      FormulaCase{"point_bottom_left_pivot_bottom_left",
                                  {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
                                  {100, 50},
                                  {-190, -80},
                                  {10, 20},
                                  {110, 70},
                                  {-190, -80},
                                  {-90, -30}},
                      FormulaCase{"point_top_right_pivot_top_right",
                                  {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}},
                                  {100, 50},
                                  {195, 95},
                                  {-105, -55},
                                  {-5, -5},
                                  {95, 45},
                                  {195, 95}},
                      FormulaCase{"stretched_with_margins",
                                  {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}},
                                  {380, 190},
                                  {0, 0},
                                  {10, 5},
                                  {-10, -5},
                                  {-190, -95},
                                  {190, 95}},
                      FormulaCase{"stretched_horizontally_pivot_left",
                                  {{0, .5f}, {1, .5f}, {0, .5f}, {10, 0}, {-20, 30}},
                                  {380, 30},
                                  {-190, 0},
                                  {10, -15},
                                  {-10, 15},
                                  {-190, -15},
                                  {190, 15}},
                      FormulaCase{"stretched_pivot_bottom_right",
                                  {{0, 0}, {1, 1}, {1, 0}, {0, 0}, {0, 0}},
                                  {400, 200},
                                  {200, -100},
                                  {0, 0},
                                  {0, 0},
                                  {-200, -100},
                                  {200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bottom left corner before and after the pivot alone is changed to newPivot.
struct PivotCase {
  const char* name;
  Placement placement;
  Vector2 newPivot;
  Vector2 bottomLeftBefore, bottomLeftAfter;
};

void PrintTo(const PivotCase& c, std::ostream* os) {
  *os << c.name;
}

class RectPivotTest : public RectLayoutTest, public ::testing::WithParamInterface<PivotCase> {};

// A pivot change keeps anchored position and size delta; where the rect goes follows from the anchors.
TEST_P(RectPivotTest, MovesTheRectAsTheFormulasSay) {
  const PivotCase& c = GetParam();
  engine::RectTransform& rect = Place(c.placement);
  // Checked first, so that a wrong starting layout is not mistaken for a wrong pivot change.
  ExpectNear({rect.WorldCorners()[0].x, rect.WorldCorners()[0].y}, c.bottomLeftBefore);
  rect.SetPivot(c.newPivot);
  ExpectNear({rect.WorldCorners()[0].x, rect.WorldCorners()[0].y}, c.bottomLeftAfter);
}

// The corner moves by (old pivot - new pivot) * size delta. Point anchors with size delta 100 x 50
// give 0.5 * 100 = 50 and 0.5 * 50 = 25. A stretched rect with no margins has size delta 0 and
// stays. With (-20, -10) the shift is (-10, -5), from (-190, -95) to (-200, -100), while the size
// remains 380 x 190.
INSTANTIATE_TEST_SUITE_P(Pivots, RectPivotTest,
                         ::testing::Values(PivotCase{"point_anchors_move_by_pivot_times_size",
                                                     {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
                                                     {0, 0},
                                                     {-50, -25},
                                                     {0, 0}},
                                           PivotCase{"stretched_without_margins_stays",
                                                     {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}},
                                                     {0, 0},
                                                     {-200, -100},
                                                     {-200, -100}},
                                           PivotCase{"stretched_with_margins_moves_by_the_margin_share",
                                                     {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}},
                                                     {0, 0},
                                                     {-190, -95},
                                                     {-200, -100}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With setMin true the value goes to offsetMin, otherwise to offsetMax. The last two fields are
// the anchored position and size delta expected afterwards.
struct OffsetCase {
  const char* name;
  bool setMin;
  Vector2 value;
  Vector2 anchoredPosition, sizeDelta;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
  *os << c.name;
}

class RectOffsetTest : public RectLayoutTest, public ::testing::WithParamInterface<OffsetCase> {};

// Setting one offset moves only that edge.
TEST_P(RectOffsetTest, SettingAnOffsetMovesOneEdge) {
  const OffsetCase& c = GetParam();
  // The pivot is off centre and differs per axis, so a setter that assumed 0.5 or swapped x and y
  // would give a wrong anchored position.
  engine::RectTransform& rect = Place({{0, 0}, {1, 1}, {.25f, .75f}, {0, 0}, {0, 0}});
  // Must be read before the setter runs, because it is the reference for the edge that has to
  // stay.
  const Vector2 otherBefore = c.setMin ? rect.OffsetMax() : rect.OffsetMin();
  if (c.setMin) {
    rect.SetOffsetMin(c.value);
  } else {
    rect.SetOffsetMax(c.value);
  }
  ExpectNear(c.setMin ? rect.OffsetMin() : rect.OffsetMax(), c.value);
  ExpectNear(c.setMin ? rect.OffsetMax() : rect.OffsetMin(), otherBefore);
  ExpectNear(rect.AnchoredPosition(), c.anchoredPosition);
  ExpectNear(rect.SizeDelta(), c.sizeDelta);
}

// For min, the offsets become (20, 40) and (0, 0), so the size delta is (-20, -40). The anchored
// position is offsetMin plus pivot times size delta: 20 + 0.25 * -20 = 15 and 40 + 0.75 * -40 =
// 10. For max, offsetMin stays 0, which leaves 0.25 * -20 = -5 and 0.75 * -40 = -30.
INSTANTIATE_TEST_SUITE_P(Edges, RectOffsetTest,
                         ::testing::Values(OffsetCase{"min", true, {20, 40}, {15, 10}, {-20, -40}},
                                           OffsetCase{"max", false, {-20, -40}, {-5, -30}, {-20, -40}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The local transform of the node that becomes the new parent.
struct ReparentCase {
  const char* name;
  Vector3 position, eulerDegrees, scale;
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
  *os << c.name;
}

class RectReparentTest : public RectLayoutTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(RectReparentTest, KeepsTheWorldCorners) {
  const ReparentCase& c = GetParam();
  engine::RectTransform& target = world().CreateRectNode("target").MakeRect();
  target.SetLocalPosition(c.position);
  target.SetLocalEulerAngles(c.eulerDegrees);
  target.SetLocalScale(c.scale);
  // The pivot lands at (-200 + 30, -100 + 40) = (-170, -60) in the parent. The scale of 2 set next
  // puts the world corners at (-340, -120) and (-140, -20).
  engine::RectTransform& rect = Place({{0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50}});
  parent.SetLocalScale({2, 2, 1});
  const auto before = rect.WorldCorners();
  // The second argument asks for the world placement to be kept, so the child's local values have
  // to absorb the difference between the two parents.
  rect.GetNode().SetParent(&target.GetNode(), true);
  const auto after = rect.WorldCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-2f) << "corner " << i;
    EXPECT_NEAR(after[i].y, before[i].y, 1e-2f) << "corner " << i;
  }
}

// Each case makes a different part of the child's transform compensate. For scaled, a 100 x 50
// rect that must still cover 200 x 100 in the world needs a local scale of 4 by 0.5 under a parent
// scaled 0.5 by 4. For rotated, the child has to turn back by 90 degrees.
INSTANTIATE_TEST_SUITE_P(Parents, RectReparentTest,
                         ::testing::Values(ReparentCase{"moved", {-50, 30, 0}, {0, 0, 0}, {1, 1, 1}},
                                           ReparentCase{"scaled", {0, 0, 0}, {0, 0, 0}, {0.5f, 4, 1}},
                                           ReparentCase{"rotated", {10, 0, 0}, {0, 0, 90}, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scale of 0 on x has no inverse, so both the reparenting and the inverse transform would divide
// by zero unless that axis is handled specially.
TEST_F(RectLayoutTest, ZeroScaleParentsGiveFiniteValuesNotNaN) {
  engine::RectTransform& flat = world().CreateRectNode("flat").MakeRect();
  flat.SetLocalScale({0, 1, 1});
  engine::RectTransform& rect = Place({{0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50}});
  rect.GetNode().SetParent(&flat.GetNode(), true);
  const Vector3 local = flat.InverseTransformPoint({5, 5, 0});
  const Vector3 position = rect.Position();
  // Reads results of both paths: the inverse transform of a point, and the position and a corner
  // of the reparented child. One infinity or NaN here would spread to whatever is laid out below
  // it.
  for (float v : {local.x, local.y, position.x, position.y, rect.WorldCorners()[2].x}) {
    EXPECT_TRUE(std::isfinite(v));
  }
  // The collapsed axis gives 0 by convention, not 5 / 0.
  EXPECT_FLOAT_EQ(local.x, 0);
}

// Only the anchors and size delta are stored on the child: 1 * 400 - 40 = 360 and 0.5 * 200 = 100
// at first, then 1000 - 40 = 960 and 0.5 * 50 = 25. No Step lies between, so the new size must be
// visible at once.
TEST_F(RectLayoutTest, SizeFollowsTheParentsSizeChange) {
  engine::RectTransform& rect = Place({{0, 0}, {1, 0.5f}, {.5f, .5f}, {0, 0}, {-40, 0}});
  ExpectNear(rect.Size(), {360, 100});
  parent.SetSizeDelta({1000, 50});
  ExpectNear(rect.Size(), {960, 25});
}

}  // namespace
}  // namespace keel::test
