// Screen points against rects, for an overlay canvas and for a canvas seen through an orthographic camera.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

namespace keel::test {
namespace {

using engine::RectTransformUtility;
using engine::Vector2;

// A screen point in pixels, whether it hits the button, and the same point relative to the
// button's pivot.
struct PointCase {
  const char* name;
  bool throughCamera;
  Vector2 screen;
  bool inside;
  Vector2 local;
};

void PrintTo(const PointCase& c, std::ostream* os) {
  *os << c.name;
}

class RectTransformUtilityTest : public EngineTest, public ::testing::WithParamInterface<PointCase> {
 protected:
  // GetParam already works here because GoogleTest sets the parameter before it constructs the
  // fixture. The camera is placed away from the origin, so a conversion that ignored its position
  // would miss the button.
  RectTransformUtilityTest() {
    world().App().Facts().screenWidth = 800;
    world().App().Facts().screenHeight = 600;
    eye.GetTransform().SetPosition({100, 50, -10});
    camera->SetOrthographicSize(3);
    if (GetParam().throughCamera) {
      canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
      canvas->SetWorldCamera(camera);
    }
    button.SetAnchoredPosition({100, 0});
    button.SetSizeDelta({80, 40});
    // Runs one frame after the setup, so that the canvas is laid out before a test reads the
    // button.
    Step();
  }

  // The order matters: each initialiser below uses a node declared above it.
  engine::Node& eye = world().CreateNode("eye");
  engine::Camera* camera = eye.AddComponent<engine::Camera>();
  engine::Node& canvasNode = world().CreateRectNode("canvas");
  engine::Canvas* canvas = canvasNode.AddComponent<engine::Canvas>();
  engine::RectTransform& button = world().CreateRectNode("button", &canvasNode).MakeRect();
};

// The button is 80 x 40 at (100, 0) from the centre of an 800 x 600 screen, whichever way it is seen.
TEST_P(RectTransformUtilityTest, MapsScreenPointsIntoTheRect) {
  const PointCase& c = GetParam();
  // A null camera stands for the overlay canvas, where no view has to be undone.
  const engine::Camera* through = c.throughCamera ? camera : nullptr;
  EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(button, c.screen, through), c.inside);
  Vector2 local;
  // Succeeds for points outside the rect too, since the result is a position on the rect's plane
  // and not a hit test.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(button, c.screen, through, local));
  EXPECT_NEAR(local.x, c.local.x, 1e-2f);
  EXPECT_NEAR(local.y, c.local.y, 1e-2f);
  const auto corners = button.WorldCorners();
  // The way back: 400 + 100 - 40 = 460 and 300 - 20 = 280 in both modes.
  const engine::Vector3 screenCorner = RectTransformUtility::WorldToScreenPoint(through, corners[0]);
  EXPECT_NEAR(screenCorner.x, 460, 1e-2f);
  EXPECT_NEAR(screenCorner.y, 280, 1e-2f);
}

// The button's centre is at pixel (500, 300), with half extents 40 and 20. So 545 lies 45 to the
// right and 330 lies 30 above, both outside, while the bottom left corner itself counts as inside.
INSTANTIATE_TEST_SUITE_P(Points, RectTransformUtilityTest,
                         ::testing::Values(PointCase{"overlay_centre", false, {500, 300}, true, {0, 0}},
                                           PointCase{"overlay_outside", false, {545, 300}, false, {45, 0}},
                                           PointCase{"overlay_edge", false, {460, 280}, true, {-40, -20}},
                                           PointCase{"camera_centre", true, {500, 300}, true, {0, 0}},
                                           PointCase{"camera_outside", true, {500, 330}, false, {0, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keel::test
