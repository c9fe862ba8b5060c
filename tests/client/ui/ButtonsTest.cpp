/*
 * Drives button and touch components with a scripted pointer and checks what they call, log, show
 * and let through. A test puts nodes on a canvas, gives the pointer a press, move or release, and
 * runs frames with Step; the components react inside those frames, so the checks come after them.
 * Among images at the same place, the one made later lies in front, which the raycast and
 * pass-through tests rely on. The long-press fixture numbers its frames so that callbacks can
 * record when they ran. The table at the end feeds UIPolygon cases to a shared parameterized test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HotfixCases.h"
#include "PointerScene.h"
#include "client/ui/ButtonCom.h"
#include "client/ui/ButtonGroupCom.h"
#include "client/ui/ClickButton.h"
#include "client/ui/NonDrawingGraphic.h"
#include "client/ui/OneShotPressButton.h"
#include "client/ui/PlaceholderBtn.h"
#include "client/ui/PressButton.h"
#include "client/ui/TickCom.h"
#include "client/ui/ToggleActive.h"
#include "client/ui/TouchThrough.h"
#include "client/ui/UIPolygon.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Button.h"

namespace keel::test {
namespace {

using Calls = std::vector<std::string>;
using ButtonsTest = PointerSceneTest;

TEST_F(ButtonsTest, ButtonComScalesItsTargetDownWhileHeldAndBackOnRelease) {
  engine::Node& node = Image("button", {100, 100});
  auto* com = node.AddComponent<ButtonCom>();
  com->target = &node.GetTransform();
  pointer.Press({100, 100});
  Step(6);  // 0.1 s after the frame that made the tween
  EXPECT_FLOAT_EQ(node.GetTransform().LocalScale().x, 0.95f);
  pointer.Release();
  // The first of these frames makes the tween back up and the second moves it by one delta, so the
  // scale must lie strictly between the two ends.
  Step(2);
  const float halfway = node.GetTransform().LocalScale().x;
  EXPECT_GT(halfway, 0.95f);
  EXPECT_LT(halfway, 1.0f);
  Step(5);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalScale().y, 1.0f);
}

// The release comes after two frames, while the press tween is still on its way down. The copied
// handle lets the test ask about that tween after com->tween has been replaced. If both ran on,
// they would pull the same scale towards 0.95 and 1.0, and the final value would depend on their
// order.
TEST_F(ButtonsTest, ButtonComKeepsOnlyTheLatestTween) {
  engine::Node& node = Image("button", {100, 100});
  auto* com = node.AddComponent<ButtonCom>();
  com->target = &node.GetTransform();
  pointer.Press({100, 100});
  Step(2);
  const engine::TweenHandle down = com->tween;
  pointer.Release();
  Step();
  EXPECT_FALSE(down.IsActive()) << "the press tween is killed by the release";
  EXPECT_TRUE(com->tween.IsActive());
  Step(10);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalScale().x, 1.0f);
}

TEST_F(ButtonsTest, ButtonComWithoutATargetLogsAndScalesNothing) {
  engine::Node& node = Image("button", {100, 100});
  node.AddComponent<ButtonCom>();
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "ButtonCom: OnPointerDown: there is no target to scale on"));
  EXPECT_FLOAT_EQ(node.GetTransform().LocalScale().x, 1.0f);
}

// A set CilckEvent takes the place of the ordinary listeners: it gets the button's node, and the
// listener added through AddClickListener stays silent for the same click.
TEST_F(ButtonsTest, ClickButtonLogsAndHandsItsNodeInsteadOfRaisingListeners) {
  engine::Node& node = Image("ok", {100, 100});
  auto* button = node.AddComponent<ClickButton>();
  bool listener = false;
  button->AddClickListener([&] { listener = true; });
  engine::Node* handed = nullptr;
  button->CilckEvent = [&](engine::Node* n) { handed = n; };
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_EQ(handed, &node);
  EXPECT_FALSE(listener);
  EXPECT_TRUE(Logged(base::LogLevel::Info, "click:ok"));
}

TEST_F(ButtonsTest, APlainButtonTakesPointerClicksAndShowsItsPress) {
  engine::Node& node = Image("ok", {100, 100});
  auto* button = node.AddComponent<engine::Button>();
  int clicks = 0;
  button->AddClickListener([&] { ++clicks; });
  pointer.Press({100, 100});
  Step();
  EXPECT_TRUE(button->IsPressed());
  pointer.Release();
  Step();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);
}

// The check runs while AddComponent adds PlaceholderBtn to an active node, with no frame in
// between. The button therefore has to be on the node first, or the error is logged even if one is
// added right after.
TEST_F(ButtonsTest, PlaceholderBtnLetsAButtonTakeClicksAndNeedsOne) {
  engine::Node& node = Image("blocker", {100, 100});
  node.AddComponent<engine::Button>();
  node.AddComponent<PlaceholderBtn>();
  EXPECT_EQ(ErrorCount(), 0u);
  Image("plain", {300, 100}).AddComponent<PlaceholderBtn>();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "PlaceholderBtn: OnWake: there is no button on canvas/plain"));
}

TEST_F(ButtonsTest, ToggleActiveFlipsItsNode) {
  engine::Node& node = world().CreateNode("panel");
  auto* toggle = node.AddComponent<ToggleActive>();
  toggle->Toggle();
  EXPECT_FALSE(node.ActiveSelf());
  toggle->Toggle();
  EXPECT_TRUE(node.ActiveSelf());
}

// Long presses: the press in frame 1, then the frames counted from it at 0.02 s each.
class LongPressTest : public PointerSceneTest {
 protected:
  void SetUp() override { node_ = &Image("hold", {100, 100}); }
  // Frame 1 delivers the press and frame frames + 1 the release. The number is stored before Step
  // because the callbacks run inside it and read it through At. With Hold(10), a callback raised
  // by the release records "@11".
  void Hold(int frames) {
    pointer.Press({100, 100});
    for (int f = 1; f <= frames; ++f) {
      frame_ = f;
      Step();
    }
    pointer.Release();
    frame_ = frames + 1;
    Step();
  }
  std::string At(const std::string& what) const { return what + "@" + std::to_string(frame_); }

  engine::Node* node_ = nullptr;
  int frame_ = 0;
  Calls calls;
};

// Ten frames stay under the 0.3 s threshold, so neither onPress nor onPressUp may run. The record
// "click" rather than "click true" also shows that onClick is handed false.
TEST_F(LongPressTest, PressButtonReleasedEarlyOnlyClicks) {
  auto* button = node_->AddComponent<PressButton>();
  button->onPress = [&](bool first) { calls.push_back(At(first ? "press" : "repeat")); };
  button->onPressUp = [&](bool) { calls.push_back(At("up")); };
  button->onClick = [&](bool v) { calls.push_back(At(v ? "click true" : "click")); };
  Hold(10);  // released after 0.2 s
  EXPECT_EQ(calls, (Calls{"click@11"}));
}

// Repeats come 5 frames, or 0.1 s, apart. If the threshold is crossed in frame 15, the repeats
// fall in 20 and 25, and the next would be due in 30, after the release in 28. That leaves four
// calls: one press, two repeats and the up, with no click after a long press.
TEST_F(LongPressTest, PressButtonHeldRepeatsEveryIntervalAfterTheThreshold) {
  auto* button = node_->AddComponent<PressButton>();
  button->onPress = [&](bool first) { calls.push_back(At(first ? "press" : "repeat")); };
  button->onPressUp = [&](bool) { calls.push_back(At("up")); };
  button->onClick = [&](bool) { calls.push_back(At("click")); };
  Hold(27);  // 0.55 s
  // The frame of the press counts its own delta: 0.3 s are used up 14 frames after it.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].substr(0, 6), "press@");
  const int first = std::stoi(calls[0].substr(6));
  // Fifteen deltas of 0.02 s add up to 0.3 s only within float rounding, so frame 15 or 16 may
  // cross the threshold. The repeats are checked relative to the frame it turned out to be.
  EXPECT_GE(first, 15);
  EXPECT_LE(first, 16);
  EXPECT_EQ(calls[1], "repeat@" + std::to_string(first + 5));
  EXPECT_EQ(calls[2], "repeat@" + std::to_string(first + 10));
  EXPECT_EQ(calls[3], "up@28");
}

// Two components on one node follow the same press. StopTrigger has to end it for both: its own
// count, and the click the event system would still give the engine button on release.
TEST_F(LongPressTest, PressButtonStopTriggerEndsThePressWithoutAClick) {
  auto* selectable = node_->AddComponent<engine::Button>();
  int buttonClicks = 0;
  selectable->AddClickListener([&] { ++buttonClicks; });
  auto* button = node_->AddComponent<PressButton>();
  button->onPressUp = [&](bool) { calls.push_back("up"); };
  button->onClick = [&](bool) { calls.push_back("click"); };
  pointer.Press({100, 100});
  Step();
  ASSERT_TRUE(selectable->IsPressed());
  button->StopTrigger();
  EXPECT_FALSE(selectable->IsPressed()) << "the button leaves its pressed look";
  EXPECT_FALSE(engine::EventSystem::Of(world()).Pointer().eligibleForClick);
  pointer.Release();
  Step();
  EXPECT_TRUE(calls.empty()) << "the release of a stopped press calls neither onClick nor onPressUp";
  EXPECT_EQ(buttonClicks, 0);
}

// The pointer stays down throughout. Disabling drops the press, and enabling again does not pick
// it up: 30 more frames are 0.6 s, twice the threshold, and still nothing is called.
TEST_F(LongPressTest, PressButtonStopsCountingWhenDisabled) {
  auto* button = node_->AddComponent<PressButton>();
  button->onPress = [&](bool) { calls.push_back("press"); };
  pointer.Press({100, 100});
  Step();
  button->SetEnabled(false);
  EXPECT_FALSE(button->_isPressing);
  button->SetEnabled(true);
  Step(30);
  EXPECT_TRUE(calls.empty());
}

TEST_F(LongPressTest, OneShotPressButtonReleasedBeforeTheThresholdCallsNothing) {
  auto* button = node_->AddComponent<OneShotPressButton>();
  button->onPress = [&] { calls.push_back(At("press")); };
  Hold(14);  // released 0.28 s after the press
  // Runs well past the threshold after the release, so a count that went on without the pointer
  // would show up here.
  Step(30);
  EXPECT_TRUE(calls.empty());
}

// Forty frames are 0.8 s, long enough for a repeating button to call several times. The earliest
// frame allowed is 16, which is 15 deltas of 0.02 s after the press in frame 1.
TEST_F(LongPressTest, OneShotPressButtonHeldPastTheThresholdCallsOnce) {
  auto* button = node_->AddComponent<OneShotPressButton>();
  button->onPress = [&] { calls.push_back(At("press")); };
  Hold(40);
  ASSERT_EQ(calls.size(), 1u);
  // Not before 0.3 s of game time have passed since the frame of the press.
  EXPECT_GE(std::stoi(calls[0].substr(6)), 16);
}

TEST_F(ButtonsTest, TickComSetTrueShowsWithoutCallbacksAndAPressCallsBoth) {
  engine::Node& box = Image("box", {100, 100});
  engine::Node& on = world().CreateNode("on", &box);
  engine::Node& off = world().CreateNode("off", &box);
  auto* tick = box.AddComponent<TickCom>();
  tick->GoTrue = &on;
  tick->GoFalse = &off;
  Calls calls;
  tick->funB = [&](bool v) { calls.push_back(std::string("B ") + (v ? "on" : "off")); };
  tick->funBI = [&](bool v, int i) {
    calls.push_back(std::string("BI ") + (v ? "on " : "off ") + std::to_string(i));
  };
  tick->SetTrue(true);
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
  // The index is kept for later: the click below flips the tick from false to true and hands this
  // 4 to funBI, after funB has run.
  tick->SetTrueIndex(false, 4);
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
  EXPECT_TRUE(calls.empty());
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_EQ(calls, (Calls{"B on", "BI on 4"}));
  EXPECT_TRUE(tick->IsTrue);
}

TEST_F(ButtonsTest, UIPolygonTakesThePointerOnlyInsideItsCollider) {
  engine::Node& below = Image("below", {100, 100});
  engine::Node& shape = Image("shape", {100, 100});
  below.AddComponent<engine::Button>();
  // The image goes before UIPolygon is added, so that a hit on this node can come only from the
  // polygon.
  world().DestroyImmediate(*shape.GetComponent<engine::Image>());
  auto* polygon = shape.AddComponent<UIPolygon>();
  auto* collider = shape.AddComponent<engine::PolygonCollider2D>();
  // Around the centre (100, 100) the slanted edge runs where the local x + y is 0. The point (70,
  // 70) is local (-30, -30) and lies inside; (130, 130) is local (30, 30) and falls through to the
  // image below.
  collider->SetPoints({{-50, -50}, {50, -50}, {-50, 50}});  // the lower-left half
  auto nearest = [&](engine::Vector2 at) {
    const auto hits = engine::EventSystem::Of(world()).RaycastAll(at);
    return hits.empty() ? std::string() : hits.front().node->Name();
  };
  EXPECT_EQ(nearest({70, 70}), "shape");
  EXPECT_EQ(nearest({130, 130}), "below");
  // The collider was added after UIPolygon, so polygon() cannot depend on a lookup made only when
  // the component woke.
  EXPECT_EQ(polygon->polygon(), collider);
  EXPECT_EQ(polygon->Mesh().CurrentVertCount(), 0);
  world().DestroyImmediate(*collider);
  EXPECT_EQ(nearest({70, 70}), "below") << "without a collider nothing is held";
}

// The node has no other graphic, so the single hit must come from this one, although its mesh has
// no vertices. The size is set by hand because the hit test needs an area.
TEST_F(ButtonsTest, NonDrawingGraphicIsHitButDrawsNothing) {
  engine::Node& node = world().CreateRectNode("area", &Canvas());
  auto* graphic = node.AddComponent<EngineExt::NonDrawingGraphic>();
  node.GetRect()->SetSizeDelta({100, 100});
  node.GetTransform().SetPosition({100, 100, 0});
  EXPECT_EQ(graphic->Mesh().CurrentVertCount(), 0);
  EXPECT_EQ(engine::EventSystem::Of(world()).RaycastAll({100, 100}).size(), 1u);
}

// Writes the presses and clicks it gets.
class ClickTaker : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerClickHandler {
  KEEL_COMPONENT(ClickTaker, engine::Component)

 public:
  // Belongs to the test body. It must be set before the first pointer event, because the handlers
  // write through it without a check.
  Calls* calls = nullptr;
  void OnPointerDown(engine::PointerEventData&) override { calls->push_back("down:" + GetNode().Name()); }
  void OnPointerClick(engine::PointerEventData&) override { calls->push_back("click:" + GetNode().Name()); }
};
KEEL_REGISTER_COMPONENT(ClickTaker, "test.ClickTaker");

// Both upper images pass events on, yet the bottom handler gets one press and one click. If the
// middle one forwarded again what the top had already sent down, the records would come twice.
TEST_F(ButtonsTest, TouchThroughPassesPastOtherTouchThroughsToTheFirstHandlerBelow) {
  Calls calls;
  engine::Node& bottom = Image("bottom", {100, 100});
  bottom.AddComponent<ClickTaker>()->calls = &calls;
  engine::Node& middle = Image("middle", {100, 100});
  middle.AddComponent<TouchThrough>();
  engine::Node& top = Image("top", {100, 100});
  auto* through = top.AddComponent<TouchThrough>();
  int clickFuncs = 0;
  through->clickFunc = [&] { ++clickFuncs; };
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_EQ(calls, (Calls{"down:bottom", "click:bottom"}));
  EXPECT_EQ(clickFuncs, 1);
}

// The plain image is hit but handles nothing. The search ends there instead of going on to the
// handler further down, so an ordinary image still blocks what it covers.
TEST_F(ButtonsTest, TouchThroughStopsAtAHitWithoutAHandler) {
  Calls calls;
  Image("bottom", {100, 100}).AddComponent<ClickTaker>()->calls = &calls;
  Image("plain", {100, 100});
  Image("top", {100, 100}).AddComponent<TouchThrough>();
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonsTest, TouchThroughReachingAnotherPassOnBelowDoesNotLoop) {
  // The hit below the top one belongs to a panel that passes clicks on too: the panel takes the click
  // once, passes it on to the handler below it, and nothing comes back to it.
  Calls calls;
  Image("bottom", {100, 100}).AddComponent<ClickTaker>()->calls = &calls;
  // The panel has no graphic of its own and is reached only through its child. The click goes from
  // top to the cell, up to the panel that handles it, and from there to bottom.
  engine::Node& panel = world().CreateRectNode("panel", &Canvas());
  int panelClicks = 0;
  panel.AddComponent<TouchThrough>()->clickFunc = [&] { ++panelClicks; };
  Image("cell", {100, 100}, &panel);
  Image("top", {100, 100}).AddComponent<TouchThrough>();
  pointer.Click({100, 100}, kFrameDelta);
  EXPECT_EQ(panelClicks, 1);
  EXPECT_EQ(calls, (Calls{"down:bottom", "click:bottom"}));
}

// Each case pairs a hook with a value that the method's own body would not give on the node built
// for it, so a result from the body cannot pass for the hook's.
INSTANTIATE_TEST_SUITE_P(
    ButtonSlots, HotfixHookTest,
    ::testing::Values(
        HookCase{"UIPolygon", "__Hotfix0_IsRaycastLocationValid", true, Returns<bool>([] {
                   // This node has no collider, so the body would answer false where the case
                   // expects true.
                   auto& node = engine::World::Current().CreateRectNode("n");
                   return node.AddComponent<UIPolygon>()->IsRaycastLocationValid({0, 0}, nullptr);
                 })},
        HookCase{"UIPolygon", "__Hotfix0_get_polygon", static_cast<engine::PolygonCollider2D*>(nullptr),
                 Returns<engine::PolygonCollider2D*>([] {
                   // Here the collider is present, so the body would return it where the case
                   // expects null.
                   auto& node = engine::World::Current().CreateRectNode("n");
                   node.AddComponent<engine::PolygonCollider2D>();
                   return node.AddComponent<UIPolygon>()->polygon();
                 })}),
    HookCaseName);

}  // namespace
}  // namespace keel::test
