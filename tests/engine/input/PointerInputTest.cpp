/*
 * Tests how pointer input turns into events on nodes. A scripted pointer presses, moves, releases
 * and scrolls in a test world, while recorder components on the nodes append a string per event to
 * a shared journal, so the journal's order is the order in which handlers ran. Press, MoveTo,
 * Release and Scroll need a Step() before the result is read; Click and Drag are given the frame
 * time and are checked without one. Other tests ask RaycastAll directly what lies under a point,
 * nearest first, on overlay and camera canvases. The last ones cover polygon colliders and event
 * triggers.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/PointerDriver.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayers.h"

namespace {

using engine::Vector2;

// Writes every pointer event it gets into a shared journal as "event:node".
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IDropHandler,
                        public engine::IScrollHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
  KEEL_COMPONENT(PointerRecorder, engine::Component)

 public:
  std::vector<std::string>* journal = nullptr;
  // Gets the live event data after the journal entry is made, so a test can steer the gesture from
  // inside a handler, for example by changing eligibleForClick or pointerDrag.
  std::function<void(const std::string&, engine::PointerEventData&)> onEvent;

  void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
  void OnInitializePotentialDrag(engine::PointerEventData& e) override { Note("init", e); }
  void OnBeginDrag(engine::PointerEventData& e) override { Note("begin", e); }
  void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(engine::PointerEventData& e) override { Note("end", e); }
  void OnDrop(engine::PointerEventData& e) override { Note("drop", e); }
  void OnScroll(engine::PointerEventData& e) override { Note("scroll", e); }
  void OnPointerEnter(engine::PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(engine::PointerEventData& e) override { Note("exit", e); }

 private:
  // The entry is written before onEvent runs because it needs the node's name, and a callback may
  // destroy that node.
  void Note(const std::string& event, engine::PointerEventData& e) {
    if (journal) journal->push_back(event + ":" + GetNode().Name());
    if (onEvent) onEvent(event, e);
  }
};

// Only presses and clicks, for a press that a drag elsewhere takes over.
class PressOnly : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler {
  KEEL_COMPONENT(PressOnly, engine::Component)

 public:
  // Must be set before the first event arrives: unlike PointerRecorder, the handlers below use it
  // without a null check.
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(engine::PointerEventData&) override { journal->push_back("down:" + GetNode().Name()); }
  void OnPointerUp(engine::PointerEventData&) override { journal->push_back("up:" + GetNode().Name()); }
  void OnPointerClick(engine::PointerEventData&) override { journal->push_back("click:" + GetNode().Name()); }
};

// Lets hits through only on the left half of its rectangle.
class LeftHalfFilter : public engine::Component, public engine::ICanvasRaycastFilter {
  KEEL_COMPONENT(LeftHalfFilter, engine::Component)

 public:
  // Compares a screen x with a world x, which works on the overlay canvases here because their
  // world units are screen pixels. The centre line itself is refused, as the comparison is strict.
  bool IsRaycastLocationValid(Vector2 screenPoint, const engine::Camera*) override {
    return screenPoint.x < GetTransform().Position().x;
  }
};

// Remembers the camera the last hit test was asked with.
class CameraSpy : public engine::Component, public engine::ICanvasRaycastFilter {
  KEEL_COMPONENT(CameraSpy, engine::Component)

 public:
  // Stays null until a hit test asks the filter, so finding a camera here also proves that the
  // filter was called.
  const engine::Camera* seen = nullptr;
  bool IsRaycastLocationValid(Vector2, const engine::Camera* eventCamera) override {
    seen = eventCamera;
    // Accepting the point keeps the spy from changing the hit result it watches.
    return true;
  }
};

KEEL_REGISTER_COMPONENT(CameraSpy, "test.CameraSpy");
KEEL_REGISTER_COMPONENT(PointerRecorder, "test.PointerRecorder");
KEEL_REGISTER_COMPONENT(PressOnly, "test.PressOnly");
KEEL_REGISTER_COMPONENT(LeftHalfFilter, "test.LeftHalfFilter");

// Shared set-up for the pointer tests: builders for canvases and images, the scripted pointer and
// the journal that the recorders write to. Nodes belong to world(); the builders hand out
// references that end with the node.
class PointerInputTest : public keel::test::EngineTest {
 protected:
  // The GraphicRaycaster is what lets the canvas's images be hit; with it disabled, RaycastAll
  // finds none of them.
  engine::Node& MakeCanvas(const std::string& name, int order = 0, int layer = 0) {
    engine::Node& node = world().CreateRectNode(name);
    auto* canvas = node.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    canvas->SetSortingLayerId(layer);
    node.AddComponent<engine::GraphicRaycaster>();
    return node;
  }
  // A 100 × 100 image centred on `centre` in screen (= world) pixels.
  engine::Node& MakeImage(const std::string& name, engine::Node& parent, Vector2 centre, bool record = true) {
    engine::Node& node = world().CreateRectNode(name, &parent);
    node.AddComponent<engine::Image>();
    node.GetRect()->SetSizeDelta({100, 100});
    // Sets the world position, so a nested image lands on `centre` wherever its parent is. An
    // image at (100, 100) covers 50 to 150 on both axes.
    node.GetTransform().SetPosition({centre.x, centre.y, 0});
    // Without a recorder the image can still be hit, but its events go up to a parent that handles
    // them, or to a handler the test adds itself.
    if (record) Record(node);
    return node;
  }
  // The recorder keeps a plain pointer to this fixture's journal, so recorders on different nodes
  // share one sequence of events.
  PointerRecorder& Record(engine::Node& node) {
    auto* recorder = node.AddComponent<PointerRecorder>();
    recorder->journal = &journal;
    return *recorder;
  }
  // Copies the journal without the entries that start with `kind`. Most tests drop "enter" this
  // way, since hovering precedes the press and is not what they check.
  std::vector<std::string> Without(const std::string& kind) const {
    std::vector<std::string> kept;
    for (const auto& e : journal) {
      // rfind with position 0 can match only at the start, which makes it a prefix test. A short
      // kind removes more than one event: "d" would drop down, drag and drop alike.
      if (e.rfind(kind, 0) != 0) kept.push_back(e);
    }
    return kept;
  }

  // Base classes are constructed before members, so world() can already be called in this
  // initialiser.
  engine::PointerDriver pointer{world()};
  std::vector<std::string> journal;
};

using Events = std::vector<std::string>;

// The point is 10 pixels off the centre on both axes but well inside the image. The init event
// follows every such press, even when no drag comes of it.
TEST_F(PointerInputTest, PressAndReleaseInPlaceIsAClick) {
  engine::Node& canvas = MakeCanvas("canvas");
  MakeImage("button", canvas, {100, 100});
  pointer.Click({110, 90}, kFrameDelta);
  EXPECT_EQ(journal, (Events{"enter:button", "down:button", "init:button", "up:button", "click:button"}));
}

TEST_F(PointerInputTest, MovingPastTheThresholdDragsTheNodeUnderThePress) {
  engine::Node& canvas = MakeCanvas("canvas");
  MakeImage("item", canvas, {100, 100});
  pointer.Press({100, 100});
  Step();
  pointer.MoveTo({105, 100});  // under the 10-pixel threshold
  Step();
  // 12 pixels from the press point, so this frame sends begin and the first drag together. The
  // move to 130 adds the second drag.
  pointer.MoveTo({112, 100});
  Step();
  pointer.MoveTo({130, 100});
  Step();
  pointer.Release();
  Step();
  EXPECT_EQ(Without("enter"), (Events{"down:item", "init:item", "begin:item", "drag:item", "drag:item",
                                      "up:item", "click:item", "drop:item", "end:item"}))
      << "a drag of the pressed node itself leaves the click to its handlers";
}

// Clearing eligibleForClick while the drag begins removes the click from the sequence of the
// previous test; up, drop and end still arrive.
TEST_F(PointerInputTest, AGestureAHandlerMarkedIneligibleEndsWithoutAClick) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& item = MakeImage("item", canvas, {100, 100});
  item.GetComponent<PointerRecorder>()->onEvent = [](const std::string& event, engine::PointerEventData& e) {
    if (event == "begin") e.eligibleForClick = false;
  };
  // Two moves of 20 pixels: the first already passes the threshold, so there are two drag events.
  // The release at y = 140 is still inside the image, which is why the item receives the drop too.
  pointer.Drag({100, 100}, {100, 140}, 2, kFrameDelta);
  EXPECT_EQ(Without("enter"), (Events{"down:item", "init:item", "begin:item", "drag:item", "drag:item",
                                      "up:item", "drop:item", "end:item"}));
}

TEST_F(PointerInputTest, SmallMovesStillEndInAClick) {
  engine::Node& canvas = MakeCanvas("canvas");
  MakeImage("item", canvas, {100, 100});
  // The four moves add up to 8 pixels from the press point, under the threshold of 10, so neither
  // begin nor drag is sent.
  pointer.Drag({100, 100}, {108, 100}, 4, kFrameDelta);
  EXPECT_EQ(Without("enter"), (Events{"down:item", "init:item", "up:item", "click:item"}));
}

TEST_F(PointerInputTest, ReleasingOverAnotherNodeSendsUpButNoClick) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& a = MakeImage("a", canvas, {100, 100}, false);
  MakeImage("b", canvas, {300, 100}, false);
  // PressOnly handles no drag events, so a drag cannot explain the missing click; the release over
  // b is what prevents it.
  a.AddComponent<PressOnly>()->journal = &journal;
  pointer.Press({100, 100});
  Step();
  // Move and release fall into the same frame. The up event still goes to the node that was
  // pressed, not to the one now under the pointer.
  pointer.MoveTo({300, 100});
  pointer.Release();
  Step();
  EXPECT_EQ(journal, (Events{"down:a", "up:a"}));
}

// The cell takes the press, but the drag belongs to its parent, the nearest node with drag
// handlers. Once the list's drag begins, the cell gets its up event at once, before the first drag
// event, and no click at the end.
TEST_F(PointerInputTest, ADragThatBeginsAboveThePressedNodeTakesItsClick) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& list = MakeImage("list", canvas, {100, 100});
  engine::Node& cell = MakeImage("cell", list, {100, 100}, false);
  cell.AddComponent<PressOnly>()->journal = &journal;
  pointer.Drag({100, 100}, {100, 130}, 2, kFrameDelta);
  EXPECT_EQ(Without("enter"), (Events{"down:cell", "init:list", "begin:list", "up:cell", "drag:list",
                                      "drag:list", "drop:list", "end:list"}));
}

TEST_F(PointerInputTest, EventsGoToTheNearestHandlerUpTheHierarchy) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& panel = MakeImage("panel", canvas, {100, 100});
  // The label is drawn over the panel and takes the hit. It has no handlers, so down, init, up and
  // click all go to its parent.
  MakeImage("label", panel, {100, 100}, false);
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_EQ(Without("enter"), (Events{"down:panel", "init:panel", "up:panel", "click:panel"}));
}

TEST_F(PointerInputTest, AGroupThatStopsBlockingLetsThePointerThroughToWhatLiesBelow) {
  engine::Node& canvas = MakeCanvas("canvas");
  MakeImage("below", canvas, {100, 100});
  engine::Node& above = MakeImage("above", canvas, {100, 100});
  // The group sits on the upper image, which would otherwise be nearest because it was made last.
  above.AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_EQ(Without("enter"), (Events{"down:below", "init:below", "up:below", "click:below"}));
}

// A raycast filter on a node can turn down a hit that its rectangle would accept, and the node
// below then becomes the nearest.
TEST_F(PointerInputTest, HitTestHooksRefusePointsTheyDoNotHold) {
  engine::Node& canvas = MakeCanvas("canvas");
  MakeImage("below", canvas, {100, 100});
  engine::Node& above = MakeImage("above", canvas, {100, 100});
  above.AddComponent<LeftHalfFilter>();
  const auto& system = engine::EventSystem::Of(world());
  // Both points are inside both images. At x = 90 the filter accepts, since 90 < 100, and the
  // upper image is in front; at x = 110 it refuses, and the lower image is the only hit left.
  EXPECT_EQ(system.RaycastAll({90, 100}).front().node.Get(), &above);
  EXPECT_EQ(system.RaycastAll({110, 100}).front().node.Get()->Name(), "below");
  EXPECT_EQ(system.RaycastAll({110, 100}).size(), 1u);
}

// Sorting of two canvases that overlap completely. The layer fields are switches, 0 for the
// default layer and 1 for the one added in the test, not layer ids.
struct OverlapCase {
  std::string name;
  int layerA, orderA, layerB, orderB;
  std::string nearest;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to name the case in
// failure messages.
void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlappingCanvasTest : public PointerInputTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlappingCanvasTest, TheNearestCanvasTakesThePress) {
  const OverlapCase& c = GetParam();
  // The id of a new layer is known only at run time, so the cases cannot hold it and the lambda
  // below maps their switch to it.
  const int top = *engine::SortingLayers::Add("Top");
  auto layer = [&](int which) { return which ? top : engine::SortingLayers::kDefaultId; };
  // B is made first, so creation order alone never decides.
  engine::Node& canvasB = MakeCanvas("canvasB", c.orderB, layer(c.layerB));
  engine::Node& canvasA = MakeCanvas("canvasA", c.orderA, layer(c.layerA));
  MakeImage("b", canvasB, {100, 100});
  MakeImage("a", canvasA, {100, 100});
  const auto hits = engine::EventSystem::Of(world()).RaycastAll({100, 100});
  // Ends the test here if the count is wrong, because front() on an empty vector is undefined.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits.front().node->Name(), c.nearest);
  pointer.Press({100, 100});
  Step();
  EXPECT_EQ(Without("enter"), (Events{"down:" + c.nearest, "init:" + c.nearest}));
}

// The numbers are layer and order of A, then of B. In the last case A has order 0 against 9 and
// still wins, since a later layer counts before the order. In the second, B wins although A's
// canvas was made after it.
INSTANTIATE_TEST_SUITE_P(Cases, OverlappingCanvasTest,
                         ::testing::Values(OverlapCase{"HigherOrderWins", 0, 2, 0, 1, "a"},
                                           OverlapCase{"LowerOrderLoses", 0, 0, 0, 1, "b"},
                                           OverlapCase{"LaterLayerBeatsOrder", 1, 0, 0, 9, "a"}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST_F(PointerInputTest, WithinACanvasTheGraphicDrawnLastIsNearest) {
  engine::Node& canvas = MakeCanvas("canvas");
  MakeImage("first", canvas, {100, 100});
  MakeImage("second", canvas, {100, 100});
  // Both images cover the same square, so only their order under the canvas can tell them apart;
  // the later sibling is drawn on top.
  EXPECT_EQ(engine::EventSystem::Of(world()).RaycastAll({100, 100}).front().node->Name(), "second");
}

// Three separate ways to take an image out of hit testing, each on its own image at the same
// point, so one that still worked as a target would make the list non-empty.
TEST_F(PointerInputTest, InactiveDisabledAndNonTargetGraphicsAreNotHit) {
  engine::Node& canvas = MakeCanvas("canvas");
  MakeImage("inactive", canvas, {100, 100}).SetActive(false);
  MakeImage("disabled", canvas, {100, 100}).GetComponent<engine::Image>()->SetEnabled(false);
  MakeImage("ignored", canvas, {100, 100}).GetComponent<engine::Image>()->SetRaycastTarget(false);
  EXPECT_TRUE(engine::EventSystem::Of(world()).RaycastAll({100, 100}).empty());
  // The image made next is active, enabled and a target, so the empty result comes from the
  // disabled raycaster alone.
  canvas.GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
  MakeImage("live", canvas, {100, 100});
  EXPECT_TRUE(engine::EventSystem::Of(world()).RaycastAll({100, 100}).empty());
}

TEST_F(PointerInputTest, ADragWhoseNodeIsDestroyedEndsWithoutEvents) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& item = MakeImage("item", canvas, {100, 100});
  pointer.Press({100, 100});
  Step();
  // 40 pixels, enough to start the drag, so the node is destroyed while it is being dragged.
  pointer.MoveTo({140, 100});
  Step();
  world().DestroyImmediate(item);
  // Forgets the events sent up to here; anything found at the end must have come after the
  // destruction. `item` refers to a destroyed node from here on.
  journal.clear();
  pointer.MoveTo({160, 100});
  Step();
  pointer.Release();
  Step();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(PointerInputTest, AHandlerThatDestroysItsNodeInItsOwnCallbackIsSafe) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& item = MakeImage("item", canvas, {100, 100});
  // Destroys the node in the middle of its own down event. The rest of the gesture has no
  // receiver, so neither init, up nor click follows.
  item.GetComponent<PointerRecorder>()->onEvent = [&](const std::string& event, engine::PointerEventData&) {
    if (event == "down") world().DestroyImmediate(item);
  };
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_EQ(Without("enter"), (Events{"down:item"}));
}

TEST_F(PointerInputTest, HoverSendsExitAndEnterUpToTheCommonAncestor) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& panel = MakeImage("panel", canvas, {200, 100});
  // Widened to 400, the panel spans x = 0 to 400 and contains both children, left at 50 to 150 and
  // right at 250 to 350.
  panel.GetRect()->SetSizeDelta({400, 100});
  MakeImage("left", panel, {100, 100});
  MakeImage("right", panel, {300, 100});
  pointer.MoveTo({100, 100});
  Step();
  // The panel is an ancestor of both images, so the pointer has not left it and it gets neither
  // exit nor enter. The last move, to x = 900, leaves everything: exits run from the child up to
  // the panel.
  pointer.MoveTo({300, 100});
  Step();
  pointer.MoveTo({900, 100});
  Step();
  EXPECT_EQ(journal,
            (Events{"enter:left", "enter:panel", "exit:left", "enter:right", "exit:right", "exit:panel"}));
}

TEST_F(PointerInputTest, ScrollGoesToTheNearestScrollHandler) {
  engine::Node& canvas = MakeCanvas("canvas");
  MakeImage("list", canvas, {100, 100});
  pointer.MoveTo({100, 100});
  // Sent in the same frame as the move and without a press: the scroll goes to what is under the
  // pointer at that moment.
  pointer.Scroll({0, -1});
  Step();
  EXPECT_EQ(Without("enter"), (Events{"scroll:list"}));
}

// There is no canvas here, so these facts describe the pointer itself and do not depend on hitting
// anything.
TEST_F(PointerInputTest, TheButtonWentDownFactHoldsOnlyInThePressFrame) {
  auto& system = engine::EventSystem::Of(world());
  pointer.Press({40, 50});
  Step();
  EXPECT_TRUE(system.ButtonWentDownThisFrame());
  EXPECT_EQ(system.PointerPosition(), (Vector2{40, 50}));
  // A second frame without new input: the button is still held, but the moment it went down has
  // passed.
  Step();
  EXPECT_FALSE(system.ButtonWentDownThisFrame());
  EXPECT_TRUE(system.PointerPressed());
}

TEST_F(PointerInputTest, AHandlerCanHandTheDragToAnotherNode) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& list = MakeImage("list", canvas, {100, 100});
  engine::Node& item = MakeImage("item", list, {100, 100});
  item.GetComponent<PointerRecorder>()->onEvent = [&](const std::string& event, engine::PointerEventData& e) {
    // From here the drag belongs to the list, while the item remains the pressed node. Since the
    // two now differ, the item gets its up event early and loses its click, as when a parent takes
    // the drag. The drop still goes to the item, which lies under the release point.
    if (event == "begin") e.pointerDrag = &list;
  };
  pointer.Drag({100, 100}, {100, 140}, 2, kFrameDelta);
  EXPECT_EQ(Without("enter"), (Events{"down:item", "init:item", "begin:item", "up:item", "drag:list",
                                      "drag:list", "drop:item", "end:list"}));
}

// A camera canvas seen through an orthographic camera 10 units in front of it: the screen centre is the
// canvas centre, 100 canvas units are 100 pixels.
class CameraCanvasTest : public PointerInputTest {
 protected:
  // Also replaces `camera`, so that member refers to the camera of the canvas made last.
  engine::Node& MakeCameraCanvas(const std::string& name, int order) {
    engine::Node& cameraNode = world().CreateNode(name + "Camera");
    // Camera z of -10 plus the plane distance of 10 puts the canvas at z = 0. Its x and y differ
    // from the screen centre (640, 360), so a test that confuses world points with screen points
    // fails.
    cameraNode.GetTransform().SetPosition({500, 200, -10});
    camera = cameraNode.AddComponent<engine::Camera>();
    engine::Node& node = MakeCanvas(name, order);
    auto* canvas = node.GetComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
    return node;
  }
  // Sets no position, unlike MakeImage: the image stays at the centre of its canvas and moves
  // along when the canvas is placed before the camera.
  engine::Node& CentredImage(const std::string& name, engine::Node& canvas) {
    engine::Node& node = world().CreateRectNode(name, &canvas);
    node.AddComponent<engine::Image>();
    node.GetRect()->SetSizeDelta({100, 100});
    Record(node);
    return node;
  }
  engine::Camera* camera = nullptr;
};

TEST_F(CameraCanvasTest, ACameraCanvasIsHitThroughItsCamera) {
  engine::Node& canvas = MakeCameraCanvas("world", 0);
  CentredImage("centre", canvas);
  Step();  // the canvas update places the canvas in the camera's view
  const auto& system = engine::EventSystem::Of(world());
  // The image reaches 50 pixels from the screen centre, so an offset of 45 is just inside and the
  // 55 below is just outside.
  const auto hits = system.RaycastAll({640 + 45, 360 - 45});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits.front().camera, camera);
  EXPECT_NEAR(hits.front().worldPosition.z, 0, 1e-3);
  EXPECT_TRUE(system.RaycastAll({640 + 55, 360}).empty());
  EXPECT_TRUE(system.RaycastAll({100, 100}).empty()) << "screen points are not world points here";
  pointer.Click({640, 360}, kFrameDelta);
  EXPECT_EQ(Without("enter"), (Events{"down:centre", "init:centre", "up:centre", "click:centre"}));
  // The camera of the press can still be read after the release.
  EXPECT_EQ(engine::EventSystem::Of(world()).Pointer().pressEventCamera, camera);
}

struct CameraOverlapCase {
  std::string name;
  int cameraOrder, overlayOrder;
  std::string nearest;
};

void PrintTo(const CameraOverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class CameraOverlapTest : public CameraCanvasTest, public ::testing::WithParamInterface<CameraOverlapCase> {};

TEST_P(CameraOverlapTest, TheNearestOfACameraAndAnOverlayCanvasTakesThePress) {
  const CameraOverlapCase& c = GetParam();
  // The camera canvas is made first in both cases, so creation order cannot explain both results.
  CentredImage("onCamera", MakeCameraCanvas("world", c.cameraOrder));
  MakeImage("onOverlay", MakeCanvas("overlay", c.overlayOrder), {640, 360});
  // Places the camera canvas before the press; until then its image need not lie under the screen
  // centre.
  Step();
  journal.clear();
  pointer.Press({640, 360});
  Step();
  EXPECT_EQ(Without("enter"), (Events{"down:" + c.nearest, "init:" + c.nearest}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraOverlapTest,
                         ::testing::Values(CameraOverlapCase{"CameraCanvasOrderedAbove", 2, 1, "onCamera"},
                                           CameraOverlapCase{"OverlayOrderedAbove", 1, 2, "onOverlay"}),
                         [](const ::testing::TestParamInfo<CameraOverlapCase>& info) {
                           return info.param.name;
                         });

TEST_F(CameraCanvasTest, HitTestHooksSeeTheEventCamera) {
  engine::Node& image = CentredImage("centre", MakeCameraCanvas("world", 0));
  auto* spy = image.AddComponent<CameraSpy>();
  Step();
  engine::EventSystem::Of(world()).RaycastAll({640, 360});
  EXPECT_EQ(spy->seen, camera);
}

// A point in the outline's own coordinates, before the node's position and scale, and whether the
// collider should hold it.
struct PolygonCase {
  std::string name;
  Vector2 local;
  bool held;
};

void PrintTo(const PolygonCase& c, std::ostream* os) {
  *os << c.name;
}

class PolygonColliderTest : public PointerInputTest, public ::testing::WithParamInterface<PolygonCase> {};

TEST_P(PolygonColliderTest, HoldsThePointsInsideItsOutline) {
  // An L: the square (0, 0)-(20, 20) without its upper right quarter, on a node at (100, 50) scaled by 2.
  engine::Node& node = world().CreateNode("shape");
  node.GetTransform().SetPosition({100, 50, 0});
  node.GetTransform().SetLocalScale({2, 2, 1});
  auto* collider = node.AddComponent<engine::PolygonCollider2D>();
  // The points go round the outline in order; the fourth, (10, 10), is the inner corner of the L.
  collider->SetPoints({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  const Vector2 p = GetParam().local;
  // Turns the local point into a world point: (5, 15) becomes (110, 80). The z of 7 differs from
  // the node's 0 and must make no difference.
  EXPECT_EQ(collider->OverlapPoint({100 + 2 * p.x, 50 + 2 * p.y, 7}), GetParam().held);
}

// The cut-away corner lies inside the bounding square but outside the L, so a test of bounds alone
// would fail. The vertex case sits just above the edge at y = 10, almost level with two corners,
// where counting edge crossings easily goes wrong.
INSTANTIATE_TEST_SUITE_P(Cases, PolygonColliderTest,
                         ::testing::Values(PolygonCase{"LowerLeft", {5, 5}, true},
                                           PolygonCase{"LowerRightArm", {15, 5}, true},
                                           PolygonCase{"UpperLeftArm", {5, 15}, true},
                                           PolygonCase{"CutAwayCorner", {15, 15}, false},
                                           PolygonCase{"LevelWithAVertex", {15, 10.0001f}, false},
                                           PolygonCase{"Outside", {-1, 5}, false}),
                         [](const ::testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });

TEST_F(PointerInputTest, APolygonColliderWithAZeroScaleOrTooFewPointsHoldsNothing) {
  engine::Node& node = world().CreateNode("shape");
  auto* collider = node.AddComponent<engine::PolygonCollider2D>();
  // Two points enclose no area, so even a point on the line between them is not held.
  collider->SetPoints({{0, 0}, {10, 0}});
  EXPECT_FALSE(collider->OverlapPoint({5, 0, 0}));
  collider->SetPoints({{0, 0}, {10, 0}, {0, 10}});
  EXPECT_TRUE(collider->OverlapPoint({2, 2, 0}));
  // With an x scale of 0 the triangle collapses to a line, and a world point can no longer be
  // mapped back to one local point.
  node.GetTransform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(collider->OverlapPoint({0, 2, 0}));
}

// The trigger takes the place of the recorder, and the journal holds just the kinds that have a
// listener, so there are no enter or init entries to filter out.
TEST_F(PointerInputTest, AnEventTriggerRelaysEachKindToItsListeners) {
  engine::Node& canvas = MakeCanvas("canvas");
  engine::Node& item = MakeImage("item", canvas, {100, 100}, false);
  auto* trigger = item.AddComponent<engine::EventTrigger>();
  using Type = engine::EventTrigger::EventTriggerType;
  for (auto [type, name] : {std::pair{Type::PointerDown, "down"}, std::pair{Type::BeginDrag, "begin"},
                            std::pair{Type::EndDrag, "end"}, std::pair{Type::PointerClick, "click"}}) {
    // A named copy, because before C++20 a lambda cannot capture a structured binding. As a
    // std::string it can also be joined with the suffix below.
    const std::string label = name;
    trigger->AddListener(type, [this, label](engine::PointerEventData* e) {
      journal.push_back(label + (e->dragging ? " dragging" : ""));
    });
  }
  const auto removed =
      trigger->AddListener(Type::Drag, [this](engine::PointerEventData*) { journal.push_back("drag"); });
  // The id from AddListener is what removes the listener. The gesture does send drag events, so a
  // "drag" entry would show that the removal failed.
  EXPECT_TRUE(trigger->RemoveListener(removed));
  // An empty callback is refused, and an id of 0 reports it.
  EXPECT_EQ(trigger->AddListener(Type::Drop, nullptr), 0u);
  pointer.Drag({100, 100}, {100, 140}, 2, kFrameDelta);
  // The dragging flag is still false while begin is sent, and it stays true through the click and
  // the end.
  EXPECT_EQ(journal, (Events{"down", "begin", "click dragging", "end dragging"}));
}

}  // namespace
