// The scroll rect on a fixed frame delta: normalised positions, drags, inertia, clamping, elastic return
// and the value-changed event. The viewport is the scroll rect's own 200 x 100 rect; the content is
// 200 x 500, anchored and pivoted at the viewport's top-left corner.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

namespace keel::test {
namespace {

using engine::ScrollRect;
using engine::Vector2;

class ScrollRectTest : public EngineTest {
 protected:
  ScrollRectTest() {
    // The content is 500 high in a view of 100, so 400 units are hidden. With its anchors and
    // pivot at the top left, y is 0 at the top and grows to 400 as the content moves up.
    view.GetRect()->SetSizeDelta({200, 100});
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({0, 1});
    content.SetPivot({0, 1});
    content.SetSizeDelta({200, 500});
    scroll->SetContent(&content);
    scroll->SetHorizontal(false);
    // Added before the first step, so the tests can also see that settling the layout reports no
    // change.
    scroll->OnValueChanged().AddListener([this](Vector2 p) { changes.push_back(p); });
    Step();
  }

  // A drag through the scroll rect's handlers, from the viewport's centre (screen 640, 360) by `by`.
  void Drag(Vector2 by, bool release = true) {
    engine::PointerEventData data;
    // Press and current position start out equal, so beginning the drag moves nothing and the
    // whole distance comes from the one move below.
    data.position = data.pressPosition = {640, 360};
    scroll->OnInitializePotentialDrag(data);
    scroll->OnBeginDrag(data);
    data.position = data.position + by;
    scroll->OnDrag(data);
    if (release) scroll->OnEndDrag(data);
  }

  // Members are initialised in this order, and later ones use earlier ones: the view needs the
  // canvas node, and the scroll rect and content need the view.
  engine::Node& canvasNode = world().CreateRectNode("canvas");
  engine::Canvas* canvas = canvasNode.AddComponent<engine::Canvas>();
  engine::Node& view = world().CreateRectNode("view", &canvasNode);
  ScrollRect* scroll = view.AddComponent<ScrollRect>();
  engine::RectTransform& content = world().CreateRectNode("content", &view).MakeRect();
  std::vector<Vector2> changes;
};

struct NormalizedCase {
  const char* name;
  float value;
  float anchoredY;
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const NormalizedCase& c, std::ostream* os) {
  *os << c.name;
}

class ScrollRectNormalizedTest : public ScrollRectTest,
                                 public ::testing::WithParamInterface<NormalizedCase> {};

// The expected y is (1 - value) x 400: 0.25 gives 300, and -0.5 gives 600, since setting a
// position is not limited to the range 0 to 1.
TEST_P(ScrollRectNormalizedTest, MovesTheContentByTheHiddenLength) {
  const NormalizedCase& c = GetParam();
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(c.value);
  EXPECT_NEAR(content.AnchoredPosition().y, c.anchoredY, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.value, 1e-5f);
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores and needs them unique.
INSTANTIATE_TEST_SUITE_P(Positions, ScrollRectNormalizedTest,
                         ::testing::Values(NormalizedCase{"top", 1, 0}, NormalizedCase{"bottom", 0, 400},
                                           NormalizedCase{"quarter", 0.25f, 300},
                                           NormalizedCase{"past_the_bottom", -0.5f, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// Setting the position does not call listeners at once. The next step reports it once, and a
// further step without movement reports nothing.
TEST_F(ScrollRectTest, ValueChangedRunsInTheLateUpdateAfterAMove) {
  EXPECT_TRUE(changes.empty());
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_TRUE(changes.empty());
  Step();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.5f, 1e-5f);
  Step();
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ScrollRectTest, DragMovesTheContentWithThePointerAndInertiaGlidesOn) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  engine::PointerEventData data;
  data.position = data.pressPosition = {640, 360};
  scroll->OnBeginDrag(data);
  for (int i = 1; i <= 5; ++i) {
    // Moves the pointer up 10 a frame, so five frames carry the content 50 units.
    data.position = {640, 360.0f + 10 * static_cast<float>(i)};
    scroll->OnDrag(data);
    Step();
  }
  EXPECT_NEAR(content.AnchoredPosition().y, 50, 1e-3f);
  EXPECT_GT(scroll->Velocity().y, 100);
  scroll->OnEndDrag(data);
  const float released = content.AnchoredPosition().y;
  Step();
  EXPECT_GT(content.AnchoredPosition().y, released);
  // Clamped: the glide stops at the bottom of the content.
  Step(300);
  // 400 is the hidden length; the extra 0.001 allows for rounding.
  EXPECT_LE(content.AnchoredPosition().y, 400.001f);
  EXPECT_EQ(scroll->Velocity().y, 0);
}

// The content already rests at the top, so pulling it down 80 must leave it at 0.
TEST_F(ScrollRectTest, ClampedDragStopsAtTheEdge) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Drag({0, -80});
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticDragOverstretchesLessThanThePointerAndSpringsBack) {
  Drag({0, -80});
  // Read before any step, so the spring has not yet pulled the content back. No movement type is
  // set here, so this is the default behaviour.
  const float stretched = content.AnchoredPosition().y;
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -80);
  Step(100);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollRectTest, UnrestrictedFollowsThePointerAnywhere) {
  scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
  // With inertia on, the content could glide on after the release and the second check would fail.
  scroll->SetInertia(false);
  Drag({0, -80});
  EXPECT_NEAR(content.AnchoredPosition().y, -80, 1e-3f);
  Step(10);
  EXPECT_NEAR(content.AnchoredPosition().y, -80, 1e-3f);
}

TEST_F(ScrollRectTest, WheelScrollsDownByTheSensitivity) {
  scroll->SetScrollSensitivity(20);
  engine::PointerEventData data;
  data.scrollDelta = {0, -2};
  scroll->OnScroll(data);
  // A wheel delta of -2 at a sensitivity of 20 moves the content up by 40, so the sign is
  // reversed.
  EXPECT_NEAR(content.AnchoredPosition().y, 40, 1e-3f);
}

TEST_F(ScrollRectTest, AThrowingListenerIsLoggedAndTheOthersRun) {
  int later = 0;
  // Also removes the fixture's listener, which leaves the two added below. The throwing one comes
  // first, so the count shows that delivery went on after it.
  scroll->OnValueChanged().RemoveAllListeners();
  scroll->OnValueChanged().AddListener([](Vector2) { throw std::runtime_error("list broke"); });
  scroll->OnValueChanged().AddListener([&](Vector2) { ++later; });
  scroll->SetVerticalNormalizedPosition(0);
  Step();
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(Logged(base::LogLevel::Error,
                     "ScrollRect: a value-changed listener of node 'view' failed: list broke"));
}

}  // namespace
}  // namespace keel::test
