// Frames where seeing is the test: layers drawing in their order, a panel fitted to a safe area, a toast
// half way up. Compared with the reviewed references in tests/client/data/render (RenderReference.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClientStatics.h"
#include "LayerScene.h"
#include "RenderReference.h"
#include "client/ui/SafeArea.h"
#include "client/ui/TipsCom.h"
#include "client/ui/UIManager.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/render/Frame.h"
#include "engine/render/UiRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using engine::Color32;

// The centre of the frame is (32, 24). In the pixel positions below y grows upwards, so a larger y
// is higher on the screen.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

class UiLayersRenderTest : public ClientTest {
 protected:
  UiLayersRenderTest() {
    world().App().Facts().screenWidth = kWidth;
    world().App().Facts().screenHeight = kHeight;
  }
  // Position and size are relative to the node's anchors. The image is returned so that a caller
  // can still change the anchors and pivot, as the safe area test does.
  engine::Image& AddImage(engine::Node& parent, const std::string& name, engine::Vector2 at,
                          engine::Vector2 size, engine::Color color) {
    engine::Node& node = world().CreateRectNode(name, &parent);
    node.GetRect()->SetAnchoredPosition(at);
    node.GetRect()->SetSizeDelta(size);
    auto* image = node.AddComponent<engine::Image>();
    image->SetColor(color);
    return *image;
  }
  // Steps one frame before drawing, so each call also moves time on by a frame. A test that
  // depends on elapsed time has to count that step.
  engine::Frame Render() {
    Step();
    engine::Frame frame(kWidth, kHeight);
    engine::UiRenderer::Render(world(), frame, Color32{0, 0, 0, 255});
    return frame;
  }
  static std::filesystem::path Reference(const std::string& name) {
    return std::filesystem::path(KEEL_TEST_DATA_DIR) / "render" / (name + ".png");
  }
};

TEST_F(UiLayersRenderTest, APanelMovedIntoAHigherLayerDrawsAboveTheLayersBelowIt) {
  LayerScene scene(world());
  // A red panel made under layer 0, a green one in layer 1; moving the red one into layer 2 puts it on top.
  engine::Node& red = world().CreateRectNode("red", scene.roots[0]);
  // A canvas of its own with override sorting gives the panel an order separate from the root it
  // is made under.
  red.AddComponent<engine::Canvas>()->SetOverrideSorting(true);
  // With the roots centred on the screen, red covers x 12 to 40 and y 10 to 38, and green covers x
  // 24 to 52 and y 14 to 42. They overlap in x 24 to 40 and y 14 to 38, and the sampled pixel (32,
  // 26) is the middle of that overlap.
  AddImage(red, "fill", {-6, 0}, {28, 28}, engine::Color::Red());
  AddImage(*scene.roots[1], "green", {6, 4}, {28, 28}, engine::Color::Green());
  // Drawn once before the move, so that the red pixel afterwards is known to come from
  // AdjustRenderOrder.
  EXPECT_EQ(Render().At(32, 26), (Color32{0, 255, 0, 255})) << "layer 1 covers layer 0";
  UIManager::AdjustRenderOrder(&red, 2, 1, false, true);
  const engine::Frame frame = Render();
  EXPECT_EQ(frame.At(32, 26), (Color32{255, 0, 0, 255}));
  ExpectMatchesReference(frame, Reference("layer_order"));
}

TEST_F(UiLayersRenderTest, ASafeAreaPanelLeavesTheNotchUncovered) {
  // The area starts at x = 8 and is 56 wide, reaching the right edge at 64. The leftmost 8 columns
  // stand for the notch.
  world().App().Facts().safeArea = engine::Rect{8, 0, 56, 48};
  engine::Node& root = world().CreateRectNode("screen");
  root.AddComponent<engine::Canvas>();
  engine::Node& panel = world().CreateRectNode("panel", &root);
  // The panel stays inactive until the component and its children are in place, and is activated
  // just before the frame is drawn.
  panel.SetActive(false);
  panel.AddComponent<SafeArea>();
  engine::Image& fill = AddImage(panel, "fill", {0, 0}, {0, 0}, engine::Color::Blue());
  // Anchors from 0 to 1 with a size delta of zero stretch the image over the whole panel, so its
  // edges show where the panel ends.
  fill.GetNode().GetRect()->SetAnchorMin({0, 0});
  fill.GetNode().GetRect()->SetAnchorMax({1, 1});
  engine::RectTransform& corner =
      *AddImage(panel, "corner", {0, 0}, {8, 8}, engine::Color::Yellow()).GetNode().GetRect();
  // Anchors and pivot at zero put the 8 by 8 square in the panel's lower left corner, at x 8 to 16
  // and y 0 to 8. The pixel (10, 2) lies inside it, while (12, 24) is above it and shows the blue
  // fill.
  corner.SetAnchorMin({0, 0});
  corner.SetAnchorMax({0, 0});
  corner.SetPivot({0, 0});
  panel.SetActive(true);
  const engine::Frame frame = Render();
  EXPECT_EQ(frame.At(4, 24), (Color32{0, 0, 0, 255})) << "the notch column stays empty";
  EXPECT_EQ(frame.At(12, 24), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(frame.At(10, 2), (Color32{255, 255, 0, 255})) << "the panel's corner is the safe area's";
  ExpectMatchesReference(frame, Reference("safe_area"));
}

TEST_F(UiLayersRenderTest, AToastRisesAndFadesHalfWayAtHalfItsDuration) {
  engine::Node& root = world().CreateRectNode("screen");
  root.AddComponent<engine::Canvas>();
  engine::Node& tmp = world().CreateRectNode("tip", &root);
  // A bar 10 high covers y 19 to 29 at the start and y 29 to 39 after rising 10. So (32, 24) must
  // be black again, and (32, 34) is the middle of the bar.
  tmp.GetRect()->SetSizeDelta({40, 10});
  tmp.AddComponent<engine::CanvasGroup>();
  tmp.AddComponent<engine::Image>()->SetColor(engine::Color::White());
  world().CreateRectNode("content", &tmp).AddComponent<engine::Text>();
  tmp.SetActive(false);
  engine::Node& host = world().CreateRectNode("TipsCom", &root);
  host.SetActive(false);
  auto* tips = host.AddComponent<TipsCom>();
  tips->tmp = &tmp;
  tips->duration = 0.2f;
  tips->end = {0, 20, 0};
  // Linear easing makes half the duration equal half the rise and half the fade.
  tips->ease = engine::Ease::Linear;
  host.SetActive(true);
  TipsCom::Tips("");
  // Four frames here and the one inside Render make five. At 0.02 s each that is 0.1 s, half of
  // the 0.2 s duration.
  Step(4);
  const engine::Frame frame = Render();
  // Half way: 10 units above the centre, half transparent over black.
  const Color32 mid = frame.At(32, 34);
  // White at half opacity over black gives about 128. The tolerance of 8 allows for rounding in
  // time and blending.
  EXPECT_NEAR(mid.r, 128, 8);
  EXPECT_EQ(frame.At(32, 24), (Color32{0, 0, 0, 255})) << "it has left the centre";
  ExpectMatchesReference(frame, Reference("toast_rising"));
}

}  // namespace
}  // namespace keel::test
