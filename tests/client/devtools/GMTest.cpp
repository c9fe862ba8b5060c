/*
 * Drives a simulated pointer over the GM button and watches its position, its alpha and the script
 * event that opens the panel. A press and release opens the panel; a drag moves the button
 * instead, raises its alpha to 1 and lets it fall back two seconds after the drag began. Pointer
 * positions are screen points while the button's position is relative to the middle of its area,
 * so the tests convert with ButtonOnScreen. The drag flag is static and is therefore reset before
 * and after each test.
 */
#include "client/devtools/GM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptHost.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/PointerDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using engine::Vector2;

// The GM template on an overlay canvas: an 800 × 600 area centred on the screen point (640, 360), and the
// 100 × 100 button in its middle. The scripts record each opening of the GM panel.
class GMTest : public ScriptHostTest {
 protected:
  GMTest() {
    OpenState(
        {{"main",
          "main = {} events = {} function main.OnHostEvent_OpenGm() events[#events + 1] = 'OpenGm' end"}});
    engine::Node& canvas = world().CreateRectNode("canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::Node& area = world().CreateRectNode("area", &canvas);
    area.GetRect()->SetSizeDelta({800, 600});
    area.GetTransform().SetPosition({640, 360, 0});
    button_ = &world().CreateRectNode("gm", &area);
    button_->GetRect()->SetSizeDelta({100, 100});
    button_->AddComponent<engine::Image>();
    button_->AddComponent<engine::Button>();
    group_ = button_->AddComponent<engine::CanvasGroup>();
    // Below 1, so that both the rise during a drag and the return afterwards can be seen.
    group_->SetAlpha(0.8f);
    memory_ = world().CreateRectNode("memory", button_).AddComponent<engine::Text>();
    memory_->SetText("512 MB");
    gm_ = button_->AddComponent<GM>();
    // Must be set before the Step below, in which the component starts and clears this text.
    gm_->MemText = memory_;
    GM::IsDrage = false;
    Step();
  }
  ~GMTest() override { GM::IsDrage = false; }

  int Openings() {
    int count = 0;
    for (const std::string& event : Events()) count += event == "OpenGm";
    return count;
  }
  Vector2 ButtonPosition() const { return button_->GetRect()->AnchoredPosition(); }
  // The button's centre on the screen.
  Vector2 ButtonOnScreen() const { return Vector2{640, 360} + ButtonPosition(); }

  engine::PointerDriver pointer{world()};
  engine::Node* button_ = nullptr;
  engine::CanvasGroup* group_ = nullptr;
  engine::Text* memory_ = nullptr;
  GM* gm_ = nullptr;
};

TEST_F(GMTest, StartClearsTheMemoryTextAndTakesItsNodes) {
  EXPECT_EQ(memory_->GetText(), "");
  EXPECT_EQ(gm_->canvas.Get(), group_);
  EXPECT_EQ(gm_->target.Get(), button_->GetRect());
  EXPECT_EQ(gm_->targetParent.Get(), button_->Parent()->GetRect());
}

TEST_F(GMTest, APressAndReleaseOpensThePanel) {
  // Ten units off the centre on both axes, well inside the button, which spans 590 to 690 and 310
  // to 410.
  pointer.Click({650, 370}, kFrameDelta);
  EXPECT_EQ(Openings(), 1) << LogText();
  EXPECT_EQ(ButtonPosition(), (Vector2{0, 0}));
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.8f);
}

TEST_F(GMTest, ADragMovesTheButtonAndSwallowsItsClosingClickOnly) {
  // The drag begins at the first move (680, 380); the button keeps its offset from that point.
  pointer.Drag({660, 370}, {760, 420}, 5, kFrameDelta);
  // The result is (80, 40), not the full (100, 50): the first of the five moves only begins the
  // drag.
  EXPECT_EQ(ButtonPosition(), (Vector2{760, 420} - Vector2{680, 380}));
  EXPECT_EQ(Openings(), 0);
  // The flag is down again once the drag is over, so the next click counts.
  EXPECT_FALSE(GM::IsDrage);

  pointer.Click(ButtonOnScreen(), kFrameDelta);
  EXPECT_EQ(Openings(), 1);
}

TEST_F(GMTest, ALongDragFadesBackWhileStillDragging) {
  pointer.Press({640, 360});
  Step();
  Vector2 at{640, 360};
  // The vertical steps cancel out in pairs while x grows by one a frame, so the pointer keeps
  // moving without leaving the screen.
  const auto moveFrames = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      at.x += 1;
      at.y += (i % 2) ? 20 : -20;  // past the drag threshold from the first move on
      pointer.MoveTo(at);
      Step();
    }
  };
  moveFrames(1);
  EXPECT_TRUE(gm_->isOnShow);
  EXPECT_FLOAT_EQ(group_->Alpha(), 1);
  moveFrames(90);  // 1.8 s
  EXPECT_FLOAT_EQ(group_->Alpha(), 1);
  moveFrames(20);  // 2.2 s
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.8f);
  EXPECT_FALSE(gm_->isOnShow);
  // The drag began at x = 641 with the button at 640, and that offset of 1 stays: after 111 moves
  // the pointer is at 751 and the button at 750.
  EXPECT_EQ(ButtonOnScreen().x, at.x - 1) << "the button still follows the pointer";

  pointer.Release();
  Step();
  EXPECT_EQ(Openings(), 0);
}

TEST_F(GMTest, ANewDragDuringTheFadeRestartsItsTwoSeconds) {
  pointer.Drag({640, 360}, {700, 360}, 3, kFrameDelta);
  Step(80);  // 1.7 s after the first drag began
  pointer.Drag(ButtonOnScreen(), ButtonOnScreen() + Vector2{60, 0}, 3, kFrameDelta);
  // By now more than 3 s have passed since the first drag began, so its fade would have ended here
  // had the second drag not restarted the time.
  Step(80);
  EXPECT_FLOAT_EQ(group_->Alpha(), 1) << "2 s have not passed since the second drag began";
  Step(30);
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.8f);
}

TEST_F(GMTest, HidingTheButtonMidFadeLetsTheNextDragFadeAgain) {
  pointer.Drag({640, 360}, {700, 360}, 3, kFrameDelta);
  button_->SetActive(false);
  // Hiding puts the alpha back at once, with no Step in between.
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.8f);
  button_->SetActive(true);
  Step();
  pointer.Drag(ButtonOnScreen(), ButtonOnScreen() + Vector2{60, 0}, 3, kFrameDelta);
  EXPECT_FLOAT_EQ(group_->Alpha(), 1);
  // 110 frames are 2.2 s, enough for the new fade to end; it must not be blocked by the one that
  // hiding cut short.
  Step(110);
  EXPECT_FLOAT_EQ(group_->Alpha(), 0.8f);
}

TEST_F(GMTest, AButtonThatOutlivesTheComponentClicksWithoutIt) {
  // Only the component goes; the node and its Button stay and still receive the click. gm_ is not
  // to be used from here on.
  world().Destroy(*gm_);
  Step();
  pointer.Click({650, 370}, kFrameDelta);
  EXPECT_EQ(Openings(), 0);
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

}  // namespace
}  // namespace keel::test
