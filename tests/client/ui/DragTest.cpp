/*
 * Checks dragging, swiping and scratching components. Some tests send a real drag through the
 * pointer and the event system; others call the handlers directly with a hand-made event, which
 * gives exact deltas and positions without a hit test. SimpleDrag turns the last delta of a drag
 * into a glide that later frames carry on, so those tests alternate between handler calls and
 * Step. EraseTest builds a small image whose pixels can be counted by hand and follows the erased
 * count up to the finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PointerScene.h"
#include "client/ui/EraseHandler.h"
#include "client/ui/SimpleDrag.h"
#include "client/ui/UIDrop.h"
#include "client/ui/UIDropMaze.h"
#include "client/ui/UIManager.h"
#include "engine/assets/Texture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RawImage.h"

namespace keel::test {
namespace {

using DragTest = PointerSceneTest;

// Only the delta is filled in, so this suits handlers that look at nothing else in the event.
engine::PointerEventData WithDelta(engine::Vector2 delta) {
  engine::PointerEventData e;
  e.delta = delta;
  return e;
}

TEST_F(DragTest, SimpleDragFollowsThePointerInsideItsBounds) {
  engine::Node& node = Image("panel", {100, 100});
  auto* drag = node.AddComponent<SimpleDrag>();
  const engine::Vector3 start = node.GetTransform().LocalPosition();
  pointer.Drag({100, 100}, {100, 140}, 2, kFrameDelta);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().y, start.y + 40);
  // Far beyond both bounds: the position is held at 640 and -360, half of a 1280 × 720 screen on
  // each axis.
  drag->OnMove(5000, -5000);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().x, 640);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().y, -360);
  drag->validx = false;
  drag->OnMove(-100, 0);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().x, 640) << "a switched-off axis does not move";
}

// No frame runs between adding the component and moving it, so the bounds it is held to must be
// ready without its start.
TEST_F(DragTest, SimpleDragMovesBeforeItHasStarted) {
  engine::Node& node = world().CreateRectNode("panel");
  auto* drag = node.AddComponent<SimpleDrag>();
  drag->OnMove(10, 0);  // as a drag in the input phase of the frame that added it
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().x, 10);
}

// Each frame multiplies the velocity by 0.97 before moving: 10 gives 9.7, then 9.409. It falls
// below 0.01 after about 227 frames, well within the 400 allowed. The whole glide covers about 323
// units, so the bound at 640 never cuts it short.
TEST_F(DragTest, SimpleDragGlidesWithAVelocityThatDecaysEachFrameAndStops) {
  engine::Node& node = world().CreateRectNode("panel");
  auto* drag = node.AddComponent<SimpleDrag>();
  drag->auto_move = true;
  Step();
  auto e = WithDelta({10, 0});
  drag->OnEndDrag(e);
  std::vector<float> steps;
  float last = node.GetTransform().LocalPosition().x;
  for (int frame = 0; frame < 400 && drag->_auto_move; ++frame) {
    Step();
    const float x = node.GetTransform().LocalPosition().x;
    // Frames that leave the node in place are skipped, so that the last entry is a real step.
    if (x != last) steps.push_back(x - last);
    last = x;
  }
  ASSERT_GE(steps.size(), 3u);
  EXPECT_NEAR(steps[0], 9.7f, 1e-4);
  EXPECT_NEAR(steps[1], 9.409f, 1e-4);
  EXPECT_FALSE(drag->_auto_move);
  EXPECT_GE(steps.back(), 0.01f * 0.97f);
  EXPECT_LT(steps.back() * 0.97f, 0.01f) << "it stops once the step falls below 0.01";
}

// From 635 a step of 9.7 would reach 644.7, so x is held at 640 and its velocity cleared. The y
// velocity is still running, which keeps _auto_move on.
TEST_F(DragTest, SimpleDragHittingABoundEndsTheGlideOnThatAxisOnly) {
  engine::Node& node = world().CreateRectNode("panel");
  node.GetTransform().SetLocalPosition({635, 0, 0});
  auto* drag = node.AddComponent<SimpleDrag>();
  drag->auto_move = true;
  auto e = WithDelta({10, 10});
  drag->OnEndDrag(e);
  Step(2);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().x, 640);
  EXPECT_EQ(drag->end_delta.x, 0);
  EXPECT_GT(drag->end_delta.y, 0);
  EXPECT_TRUE(drag->_auto_move);
}

TEST_F(DragTest, SimpleDragWithoutAutoMoveNeverGlidesAndABeginDragStopsAGlide) {
  engine::Node& node = world().CreateRectNode("panel");
  auto* drag = node.AddComponent<SimpleDrag>();
  auto e = WithDelta({10, 0});
  drag->OnEndDrag(e);
  Step(3);
  EXPECT_EQ(node.GetTransform().LocalPosition().x, 0);
  // Switching auto_move on after the drag has ended starts nothing by itself: with a new drag
  // begun right away, three frames leave the node at 0.
  drag->auto_move = true;
  drag->OnBeginDrag(e);
  Step(3);
  EXPECT_EQ(node.GetTransform().LocalPosition().x, 0);
}

// Only a positive delta counts as a drag to the right; zero counts as left. The last case turns
// the flag back to false, so it is set anew at the end of each drag.
TEST_F(DragTest, UIDropReportsTheDirectionOfTheLastMove) {
  auto* drop = world().CreateRectNode("swipe").AddComponent<UIDrop>();
  int ends = 0;
  drop->EndDragCallback = [&] { ++ends; };
  for (auto [dx, left] : {std::pair{0.0f, true}, std::pair{-3.0f, true}, std::pair{2.0f, false}}) {
    auto e = WithDelta({dx, 0});
    drop->OnEndDrag(e);
    EXPECT_EQ(drop->toLeftDrag, left) << "last delta x " << dx;
  }
  EXPECT_EQ(ends, 3);
}

TEST_F(DragTest, UIDropTakesTheDragOfItsNode) {
  engine::Node& node = Image("swipe", {100, 100});
  auto* drop = node.AddComponent<UIDrop>();
  bool ended = false;
  drop->EndDragCallback = [&] { ended = true; };
  pointer.Press({100, 100});
  Step();
  pointer.MoveTo({60, 100});
  Step();
  // The event system chose the node itself as the drag target, so the end of the drag reaches
  // UIDrop without a direct call.
  EXPECT_EQ(engine::EventSystem::Of(world()).Pointer().pointerDrag.Get(), &node);
  pointer.Release();
  Step();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(drop->toLeftDrag) << "the release did not move";
}

// Three moves of 20 pixels add up to 20, 40 and 60. The sum is cleared before EndDragCallback
// runs, so a listener that needs the total must take it in OnDragCallback. Starting atEnd at -1
// tells a real 0 from a callback that never came.
TEST_F(DragTest, UIDropMazeSumsTheVerticalTravelAndEndsAtZero) {
  engine::Node& node = Image("maze", {100, 100});
  auto* maze = node.AddComponent<UIDropMaze>();
  std::vector<float> seen;
  maze->OnDragCallback = [&] { seen.push_back(maze->sumY); };
  float atEnd = -1;
  maze->EndDragCallback = [&] { atEnd = maze->sumY; };
  pointer.Drag({100, 100}, {100, 160}, 3, kFrameDelta);
  EXPECT_EQ(seen, (std::vector<float>{20, 40, 60}));
  EXPECT_EQ(atEnd, 0);
}

// A 20 × 20 scratch image centred on (100, 100) of an overlay canvas, one pixel per unit, opaque except
// for its left column.
class EraseTest : public PointerSceneTest {
 protected:
  void SetUp() override {
    source = engine::Texture::Create(20, 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x)
        source->SetPixel(x, y, {200, 100, 50, static_cast<std::uint8_t>(x == 0 ? 0 : 255)});
    }
    node = &world().CreateRectNode("scratch", &Canvas());
    node->GetRect()->SetSizeDelta({20, 20});
    node->GetTransform().SetPosition({100, 100, 0});
    node->AddComponent<engine::RawImage>()->SetTexture(source);
    erase = node->AddComponent<EraseHandler>();
    erase->brushRadius = 3;
    erase->eraseFinishEvent = [this] { ++finished; };
    Step();  // starts: the working copy
  }
  // Counts the whole working copy, including the 20 pixels of the left column that were
  // transparent from the start.
  int Transparent() const {
    int count = 0;
    for (const engine::Color32& p : erase->eraseTexture->Pixels()) count += p.a == 0 ? 1 : 0;
    return count;
  }

  engine::Ref<engine::Texture> source;
  engine::Node* node = nullptr;
  EraseHandler* erase = nullptr;
  int finished = 0;
};

TEST_F(EraseTest, ABrushErasesTheRoundSpotOnAWorkingCopy) {
  ASSERT_TRUE(erase->eraseTexture);
  EXPECT_NE(erase->eraseTexture.Get(), source.Get());
  EXPECT_EQ(node->GetComponent<engine::RawImage>()->GetTexture().Get(), erase->eraseTexture.Get());
  EXPECT_EQ(erase->textureLength, 400);
  pointer.Press({100, 100});
  Step();
  // The image spans 90 to 110 on both axes, so the point (100, 100) is 10 pixels in from the left
  // and bottom edges.
  EXPECT_EQ(erase->pixelPos.x, 10);
  EXPECT_EQ(erase->pixelPos.y, 10);
  // By rows from the centre: 7 pixels in the middle row, 5 in each of the four rows next to it and
  // 1 in each outermost row, so 7 + 20 + 2 = 29. A pixel at a distance of exactly 3 is included.
  EXPECT_EQ(erase->eraseLength, 29) << "the lattice points within 3 pixels";
  EXPECT_EQ(Transparent(), 29 + 20);
  EXPECT_EQ(erase->eraseTexture->GetPixel(10, 10).r, 200) << "the colour is kept";
  EXPECT_EQ(source->GetPixel(10, 10).a, 255) << "the source is never changed";
  pointer.Release();
  Step();
  EXPECT_EQ(erase->eraseLength, 29) << "erased pixels do not count twice";
}

TEST_F(EraseTest, AlreadyTransparentPixelsAndPointsOutsideCountNothing) {
  // Centred on the transparent left column: only the 5 + 5 + 1 brush pixels right of it count.
  erase->ErasePoint({90, 100});
  EXPECT_EQ(erase->eraseLength, 11);
  erase->ErasePoint({200, 200});
  EXPECT_EQ(erase->eraseLength, 11);
}

// Travel is measured from the last point that erased, not from the last event. The point at 100 is
// 5 pixels on and does nothing, not even become the new reference; otherwise 105 would again be
// only 5 away and be ignored too.
TEST_F(EraseTest, DraggingErasesOnlyAfterDrawOffsetOfTravel) {
  pointer.Press({95, 100});
  Step();
  const float afterPress = erase->eraseLength;
  engine::PointerEventData e;
  e.position = {100, 100};  // 5 pixels on
  erase->OnDrag(e);
  EXPECT_EQ(erase->eraseLength, afterPress);
  e.position = {105, 100};
  erase->OnDrag(e);
  EXPECT_GT(erase->eraseLength, afterPress);
  EXPECT_EQ(erase->tempLastPoint, (engine::Vector2{105, 100}));
}

TEST_F(EraseTest, TheShareIsRoundedToTwoDecimalsBeforeTheTest) {
  struct Case {
    float erased;
    bool finishes;
  };
  for (const Case& c : {Case{358.4f, true}, Case{357.6f, false}, Case{360, true}}) {
    // Cleared for each case because a finished image does not finish again, and the event would
    // then be counted only once.
    erase->isFinish = false;
    erase->eraseLength = c.erased;  // of 400: 0.894 rounds to 0.89, 0.896 to 0.90
    erase->RefreshErasePercent();
    EXPECT_EQ(erase->isFinish, c.finishes) << c.erased;
  }
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(node->GetComponent<engine::RawImage>()->Enabled());
}

// The count of 380 out of 400 is a share of 0.95, above the 0.9 needed. The touch lands on opaque
// pixels that would add 29 to the count if it were still handled, and a second refresh must not
// raise the event again.
TEST_F(EraseTest, AFinishedImageIgnoresTheTouch) {
  erase->eraseLength = 380;
  erase->RefreshErasePercent();
  ASSERT_TRUE(erase->isFinish);
  const float before = erase->eraseLength;
  engine::PointerEventData e;
  e.position = {100, 100};
  erase->OnPointerDown(e);
  erase->OnPointerUp(e);
  EXPECT_EQ(erase->eraseLength, before);
  erase->RefreshErasePercent();
  EXPECT_EQ(finished, 1);
}

// The node carries an ordinary image, not a raw one, so there is no working copy. ErasePoint has
// to return without touching it.
TEST_F(DragTest, EraseHandlerWithoutATextureLogsAndErasesNothing) {
  engine::Node& node = Image("blank", {100, 100});
  auto* erase = node.AddComponent<EraseHandler>();
  Step();
  EXPECT_TRUE(Logged(base::LogLevel::Error,
                     "EraseHandler: Init: there is no raw image with a texture on canvas/blank"));
  erase->ErasePoint({100, 100});
  EXPECT_EQ(erase->eraseLength, 0);
}

TEST_F(DragTest, EraseHandlerWithoutACameraTakesTheUICamera) {
  engine::Node& managerNode = world().CreateNode("UIManager");
  // Inactive until UICamera is set, and active before the handlers below wake and look for that
  // camera.
  managerNode.SetActive(false);
  auto* manager = managerNode.AddComponent<UIManager>();
  manager->UICamera = world().CreateNode("UICamera").AddComponent<engine::Camera>();
  managerNode.SetActive(true);
  auto* own = world().CreateNode("own").AddComponent<engine::Camera>();

  engine::Node& unset = Image("unset", {100, 100});
  unset.SetActive(false);
  auto* takes = unset.AddComponent<EraseHandler>();
  unset.SetActive(true);
  engine::Node& set = Image("set", {100, 100});
  // Keeps the handler from waking before mainCamera is set. Otherwise it would already have taken
  // the UI camera, and the test could not show that a camera set beforehand is kept.
  set.SetActive(false);
  auto* keeps = set.AddComponent<EraseHandler>();
  keeps->mainCamera = own;
  set.SetActive(true);

  EXPECT_EQ(takes->mainCamera.Get(), manager->UICamera.Get());
  EXPECT_EQ(keeps->mainCamera.Get(), own);
}

}  // namespace
}  // namespace keel::test
