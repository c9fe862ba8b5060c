/*
 * Steps components that change a little on every frame and compares position, sprite, alpha or
 * text with values worked out from frames of 0.02 s. Each test counts frames from the enable or
 * the PlayText call, because the animators keep their progress between frames. Some checks allow a
 * small range where the movement may overshoot its end by part of a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/FlotageCom.h"
#include "client/ui/FrameAnimation.h"
#include "client/ui/Glint.h"
#include "client/ui/RunLampText.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using PerFrameAnimatorsTest = ClientTest;

TEST_F(PerFrameAnimatorsTest, FlotageRisesByItsSpeedAndTurnsAtItsRange) {
  engine::Node& node = world().CreateRectNode("bob");
  node.GetRect()->SetAnchoredPosition({0, 100});
  auto* bob = node.AddComponent<FlotageCom>();
  Step(1);
  EXPECT_FLOAT_EQ(node.GetRect()->AnchoredPosition().y, 100.4f);
  EXPECT_FLOAT_EQ(bob->CurrtSpeed, 0.4f);
  int frames = 1;
  // The cap turns a component that never changes direction into a failed check instead of an
  // endless loop.
  while (bob->IsUp && frames < 1000) {
    Step(1);
    ++frames;
  }
  EXPECT_GE(bob->MoveDis, 8);
  EXPECT_LT(bob->MoveDis, 8.2f);
  EXPECT_NEAR(bob->CurrtSpeed, 0.4f / 3, 0.01f) << "a third of the speed at the end";
  // The overshoot past 8 is smaller than one step, so a single frame downwards already brings the
  // distance below the range.
  Step(1);
  EXPECT_LT(bob->MoveDis, 8);
}

// The interval of 0.04 s is two frames and also runs before the first sprite. Frame 1 therefore
// shows none of the list, recorded as -1, sprite 0 comes on frame 2, and the list wraps round on
// frame 8.
TEST_F(PerFrameAnimatorsTest, FrameAnimationShowsEachSpriteOneIntervalApartFromTheEnable) {
  const engine::Ref<engine::Texture> texture = engine::Texture::Create(4, 4);
  std::vector<engine::Ref<engine::Sprite>> sprites;
  for (int i = 0; i < 3; ++i) sprites.push_back(engine::Sprite::Create(texture, {0, 0, 4, 4}));
  engine::Node& node = world().CreateRectNode("flip");
  auto* image = node.AddComponent<engine::Image>();
  node.SetActive(false);
  auto* flip = node.AddComponent<FrameAnimation>();
  flip->image = image;
  flip->list = sprites;
  flip->breset = true;
  flip->interval_time = 0.04f;
  node.SetActive(true);
  std::vector<int> shown;
  for (int frame = 0; frame < 8; ++frame) {
    Step(1);
    int index = -1;
    for (int i = 0; i < 3; ++i) {
      if (image->GetSprite() == sprites[static_cast<std::size_t>(i)]) index = i;
    }
    shown.push_back(index);
  }
  EXPECT_EQ(shown, (std::vector<int>{-1, 0, 0, 1, 1, 2, 2, 0}));
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_EQ(flip->cur_index, 0) << "breset starts again from the first sprite";
}

TEST_F(PerFrameAnimatorsTest, GlintClampsAtItsEndsAndTurns) {
  engine::Node& node = world().CreateRectNode("star");
  auto* image = node.AddComponent<engine::Image>();
  node.SetActive(false);
  auto* glint = node.AddComponent<Glint>();
  glint->image = image;
  node.SetActive(true);
  Step(1);
  EXPECT_FLOAT_EQ(image->GetColor().a, 0.85f);
  EXPECT_FALSE(glint->badd);
  // Ten frames are 0.2 s, and at 0.7 per second the alpha falls by 0.14, from 0.85 to 0.71.
  Step(10);
  EXPECT_NEAR(image->GetColor().a, 0.85f - 0.7f * 0.2f, 1e-4);
  // With these, 50 frames have passed since the upper end, a fall of 0.7 that just reaches the
  // lower end of 0.15; only alpha changes, so red stays 1.
  Step(40);
  EXPECT_GE(image->GetColor().a, 0.15f);
  EXPECT_EQ(image->GetColor().r, 1);
}

class RunLampTextTest : public ClientTest {
 protected:
  RunLampTextTest() {
    engine::Node& node = world().CreateRectNode("line");
    text = node.AddComponent<engine::Text>();
    lamp = node.AddComponent<RunLampText>();
  }
  engine::Text* text;
  RunLampText* lamp;
  int ends = 0;
};

// One letter appears every 5 frames, so 20 frames cover all three and the callback. Only changes
// of text are kept in seen, and the leading empty entry shows that the first letter also waits for
// its interval.
TEST_F(RunLampTextTest, RevealsOneUnitPerStepThenCallsBackOnce) {
  lamp->PlayText("abc", 0.1f, [this] { ++ends; });
  EXPECT_EQ(text->GetText(), "");
  std::vector<std::string> seen;
  for (int frame = 0; frame < 20; ++frame) {
    Step(1);
    if (seen.empty() || seen.back() != text->GetText()) seen.push_back(text->GetText());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "ab", "abc"}));
  EXPECT_EQ(ends, 1);
}

TEST_F(RunLampTextTest, CountsUtf16UnitsAndAnEmptyTextEndsAtOnce) {
  lamp->PlayText("", 0.1f, [this] { ++ends; });
  EXPECT_EQ(ends, 1);
  // Each of these characters is one UTF-16 unit but three UTF-8 bytes, so revealing by bytes would
  // show a broken character after the first step.
  lamp->PlayText("你好", 0.02f, {});
  Step(1);
  EXPECT_EQ(text->GetText(), "你");
}

TEST_F(RunLampTextTest, StopLeavesThePartlyShownTextWithoutACallback) {
  lamp->PlayText("abc", 0.1f, [this] { ++ends; });
  // Seven frames are 0.14 s: past the first letter at 0.1 s, short of the second at 0.2 s.
  Step(7);
  lamp->Stop();
  Step(20);
  EXPECT_EQ(text->GetText(), "a");
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace keel::test
