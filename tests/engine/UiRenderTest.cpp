// Rendered frames of small UIs, compared with reference PNGs in tests/engine/data/render (RenderReference.h:
// the tolerance, and KEEL_UPDATE_REFERENCES=1 to write them anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "EngineFixture.h"
#include "RenderReference.h"
#include "engine/Node.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Frame.h"
#include "engine/render/UiRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "platform/image/PngCodec.h"

namespace keel::test {
namespace {

using engine::Color32;

// The frame and the screen have the same size, so one canvas unit is one pixel and the expected
// pixels can be worked out from positions and sizes.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

class UiRenderTest : public EngineTest {
 protected:
  // Runs before a test creates its canvases, so their first update already sees the small screen.
  UiRenderTest() {
    world().App().Facts().screenWidth = kWidth;
    world().App().Facts().screenHeight = kHeight;
  }

  engine::Canvas& AddCanvas(const std::string& name, int order) {
    auto* canvas = world().CreateRectNode(name).AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    return *canvas;
  }
  // The position is the offset of the image's centre from its parent's centre, with y up.
  engine::Image& AddImage(engine::Node& parent, const std::string& name, engine::Vector2 at,
                          engine::Vector2 size, engine::Color color) {
    engine::Node& node = world().CreateRectNode(name, &parent);
    auto* image = node.AddComponent<engine::Image>();
    node.GetRect()->SetAnchoredPosition(at);
    node.GetRect()->SetSizeDelta(size);
    image->SetColor(color);
    return *image;
  }
  // Steps a frame first, so that the canvases are sized and laid out before they are drawn. The
  // opaque black background makes each unlit pixel exactly (0, 0, 0, 255).
  engine::Frame Render() {
    Step();
    engine::Frame frame(kWidth, kHeight);
    engine::UiRenderer::Render(world(), frame, Color32{0, 0, 0, 255});
    return frame;
  }
  static void ExpectMatchesReference(const engine::Frame& frame, const std::string& name) {
    // The full qualification is needed: this member hides the free function of the same name, and
    // an unqualified call would look no further than the class.
    keel::test::ExpectMatchesReference(
        frame, std::filesystem::path(KEEL_TEST_DATA_DIR) / "render" / (name + ".png"));
  }
};

// The front canvas is created first on purpose, so drawing in creation order would put the checker
// on top. Red covers x 14 to 38 and y 12 to 36, the checker x 26 to 50 and y 16 to 40: (32, 26)
// lies in both, (46, 32) only in the checker.
TEST_F(UiRenderTest, CanvasesDrawInSortingOrderNotCreationOrder) {
  engine::Canvas& front = AddCanvas("front", 5);
  engine::Canvas& back = AddCanvas("back", -1);
  AddImage(front.GetNode(), "red", {-6, 0}, {24, 24}, engine::Color::Red());
  // A sprite tinted half green: a 2 x 2 checker of white and grey texels.
  engine::Image& checker =
      AddImage(back.GetNode(), "checker", {6, 4}, {24, 24}, engine::Color{0.5f, 1, 0.5f, 1});
  auto texture = engine::Texture::Create(2, 2);
  texture->SetPixel(0, 0, {255, 255, 255, 255});
  texture->SetPixel(1, 1, {255, 255, 255, 255});
  texture->SetPixel(1, 0, {128, 128, 128, 255});
  texture->SetPixel(0, 1, {128, 128, 128, 255});
  checker.SetSprite(engine::Sprite::Create(texture, {0, 0, 2, 2}));
  const engine::Frame frame = Render();
  // The overlap belongs to the front canvas; the back image shows right of it.
  EXPECT_EQ(frame.At(32, 26), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(frame.At(0, 0), (Color32{0, 0, 0, 255}));
  // The tint leaves green unchanged, so even a grey texel gives about 128 here.
  EXPECT_GT(frame.At(46, 32).g, 100);
  ExpectMatchesReference(frame, "sorted_canvases");
}

TEST_F(UiRenderTest, RectMaskClipsAText) {
  engine::Canvas& canvas = AddCanvas("canvas", 0);
  engine::Node& mask = world().CreateRectNode("mask", &canvas.GetNode());
  mask.AddComponent<engine::RectMask2D>();
  mask.GetRect()->SetSizeDelta({40, 20});
  engine::Node& label = world().CreateRectNode("label", &mask);
  auto* text = label.AddComponent<engine::Text>();
  // The label is wider than the 40 x 20 mask and its text may overflow, so clipping is up to the
  // mask alone.
  label.GetRect()->SetSizeDelta({60, 20});
  text->SetFont(engine::FontLibrary::Latin());
  text->SetFontSize(16);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetText("Keel 你好");
  text->SetColor(engine::Color::Yellow());
  const engine::Frame frame = Render();
  int lit = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The mask is centred on the 64 x 48 screen: x from 32 - 20 to 32 + 20, y from 24 - 10 to 24
      // + 10.
      const bool inside = x >= 12 && x < 52 && y >= 14 && y < 34;
      if (frame.At(x, y).r > 0) {
        ++lit;
        EXPECT_TRUE(inside) << "lit outside the mask at " << x << ", " << y;
      }
    }
  }
  // Without this, a frame with no text at all would pass the loop above.
  EXPECT_GT(lit, 40);
  ExpectMatchesReference(frame, "clipped_text");
}

TEST_F(UiRenderTest, FilledImageAndGroupAlpha) {
  engine::Canvas& canvas = AddCanvas("canvas", 0);
  engine::Image& pie = AddImage(canvas.GetNode(), "pie", {-14, 0}, {30, 30}, engine::Color::Green());
  pie.SetImageType(engine::Image::ImageType::Filled);
  pie.SetFillMethod(engine::Image::FillMethod::Radial360);
  // 0.625 of a turn is 225 degrees: both left quarters and half of the upper right one.
  pie.SetFillAmount(0.625f);
  engine::Image& faded = AddImage(canvas.GetNode(), "faded", {17, 0}, {24, 30}, engine::Color::White());
  faded.GetNode().AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  const engine::Frame frame = Render();
  // Clockwise from the bottom (as on a clock face): the lower-left quarter fills first, the lower right
  // last.
  EXPECT_EQ(frame.At(8, 12), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(frame.At(8, 34), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(frame.At(28, 14), (Color32{0, 0, 0, 255}));
  // The centre of the faded image: white at half alpha over black gives 127.5, rounded to 128.
  EXPECT_EQ(frame.At(49, 24), (Color32{128, 128, 128, 255}));
  ExpectMatchesReference(frame, "filled_image");
}

}  // namespace
}  // namespace keel::test
