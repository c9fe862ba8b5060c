/*
 * Exercises the rect setters one at a time and checks which of the dependent values move and which
 * stay. The fixture fixes the screen at 800 x 600 and supplies a root rect, under which most tests
 * create a child. Values are read back straight after a setter, with no frame stepped in between.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace keel::test {
namespace {

class RectTransformTest : public EngineTest {
 protected:
  RectTransformTest() {
    world().App().Facts().screenWidth = 800;
    world().App().Facts().screenHeight = 600;
  }
  engine::RectTransform& canvas = world().CreateRectNode("canvas").MakeRect();
  engine::RectTransform& Child(const char* name) {
    return world().CreateRectNode(name, &canvas.GetNode()).MakeRect();
  }

  static void ExpectRect(const engine::Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
  }
};

// A root has no parent rect, so its anchors refer to the screen: 800 x 600 around a centred pivot
// starts at (-400, -300).
TEST_F(RectTransformTest, StretchedRootCoversTheScreen) {
  canvas.SetAnchorMin({0, 0});
  canvas.SetAnchorMax({1, 1});
  canvas.SetSizeDelta({0, 0});
  ExpectRect(canvas.LocalRect(), -400, -300, 800, 600);
  EXPECT_FLOAT_EQ(canvas.LocalPosition().x, 0);
}

TEST_F(RectTransformTest, MovingThePivotKeepsAnchoredPositionAndSizeSoTheRectMoves) {
  canvas.SetSizeDelta({400, 200});
  engine::RectTransform& r = Child("r");
  r.SetSizeDelta({100, 50});
  r.SetAnchoredPosition({10, 20});
  ExpectRect(r.LocalRect(), -50, -25, 100, 50);
  const auto before = r.WorldCorners();
  r.SetPivot({0, 0});
  EXPECT_FLOAT_EQ(r.AnchoredPosition().x, 10);
  EXPECT_FLOAT_EQ(r.SizeDelta().y, 50);
  ExpectRect(r.LocalRect(), 0, 0, 100, 50);
  const auto after = r.WorldCorners();
  // The pivot point itself stays put while the rect shifts from being centred on it to starting at
  // it, hence half of 100 and half of 50.
  EXPECT_FLOAT_EQ(after[0].x - before[0].x, 50);
  EXPECT_FLOAT_EQ(after[0].y - before[0].y, 25);
}

TEST_F(RectTransformTest, StretchedAnchorsDeriveTheSizeFromTheParent) {
  canvas.SetSizeDelta({400, 200});
  engine::RectTransform& r = Child("r");
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 0.5f});
  r.SetSizeDelta({-20, 10});
  EXPECT_FLOAT_EQ(r.Size().x, 380);
  EXPECT_FLOAT_EQ(r.Size().y, 110);
  // Anchor reference: parent min (-200,-100) + lerp(anchors, pivot) * parent size = (0, -50).
  EXPECT_FLOAT_EQ(r.LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(r.LocalPosition().y, -50);
  // Keeps the anchors and solves for the size delta instead: they already span 400, so a width of
  // 100 needs 100 - 400 = -300.
  r.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(r.Size().x, 100);
  EXPECT_FLOAT_EQ(r.SizeDelta().x, -300);
}

TEST_F(RectTransformTest, OffsetsFollowAnchoredPositionAndSize) {
  engine::RectTransform& r = Child("r");
  r.SetSizeDelta({100, 50});
  r.SetAnchoredPosition({10, 0});
  EXPECT_FLOAT_EQ(r.OffsetMin().x, -40);
  EXPECT_FLOAT_EQ(r.OffsetMax().x, 60);
  // The right edge stays at 60, so the width grows to 60 - -60 = 120. The later move of that edge
  // to 100 makes it 160.
  r.SetOffsetMin({-60, -25});
  EXPECT_FLOAT_EQ(r.SizeDelta().x, 120);
  EXPECT_FLOAT_EQ(r.OffsetMax().x, 60) << "the other edge stays";
  r.SetOffsetMax({100, 25});
  EXPECT_FLOAT_EQ(r.SizeDelta().x, 160);
  EXPECT_FLOAT_EQ(r.OffsetMin().x, -60);
}

TEST_F(RectTransformTest, SettingTheLocalPositionMovesTheAnchoredPosition) {
  engine::RectTransform& r = Child("r");
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({0, 0});
  r.SetLocalPosition({-40, -30, 3});  // the parent is 100x100 around its origin: anchor (0,0) is (-50,-50)
  // The anchored position is the local position minus the anchor point: -40 + 50 = 10 and -30 + 50
  // = 20. Depth has no anchor and passes through unchanged.
  EXPECT_FLOAT_EQ(r.AnchoredPosition().x, 10);
  EXPECT_FLOAT_EQ(r.AnchoredPosition().y, 20);
  EXPECT_FLOAT_EQ(r.LocalPosition().z, 3);
}

}  // namespace
}  // namespace keel::test
