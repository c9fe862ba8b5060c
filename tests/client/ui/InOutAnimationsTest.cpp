/*
 * Runs the tween-based UI animations frame by frame and compares scale, position, colour and
 * rotation with worked values. A frame lasts 0.02 s, so 15 frames cover a 0.3 s animation.
 * Animations that play on enable are added to an inactive node, given their fields and then
 * activated; the others are started by a call. The scheduler, path, utility and coin-effect tests
 * also cover empty, missing and null input, and the last block runs some of the getters and play
 * calls through the shared hotfix hook test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "HotfixCases.h"
#include "client/ui/AnimScheduler.h"
#include "client/ui/BaseCom.h"
#include "client/ui/FadeInOutAnim.h"
#include "client/ui/RockPart.h"
#include "client/ui/ScaleInOutAnim.h"
#include "client/ui/SlideInOutAnim.h"
#include "client/ui/SomeToFxCom.h"
#include "client/ui/TweenPath.h"
#include "client/ui/TweenUtil.h"
#include "client/ui/TweenVirtualBridge.h"
#include "client/ui/UIBreathingLight.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace keel::test {
namespace {

using InOutAnimationsTest = ClientTest;

// Adds the animation to an inactive node so that its fields are set before it first plays.
template <class T>
T& Prepared(engine::Node& node) {
  // The node is left inactive; the caller has to activate it once the fields are set, or nothing
  // plays.
  node.SetActive(false);
  return *node.AddComponent<T>();
}

// One enter animation. The frame numbers in the list count from the enable and must ascend, since
// the test steps by the difference to the previous one: 14 and 15 become Step(14) and Step(1).
struct ScaleCase {
  std::string name;
  bool bounce;
  float delay;
  float enterDuration;
  // Local x scale after so many frames of 0.02 s from the enable.
  std::vector<std::pair<int, float>> frames;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.name;
}

class ScaleInOutAnimTest : public ClientTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleInOutAnimTest, EntersThroughItsSteps) {
  const ScaleCase& c = GetParam();
  engine::Node& node = world().CreateRectNode("popup");
  auto& anim = Prepared<ScaleInOutAnim>(node);
  anim.enableBounce = c.bounce;
  anim.enterDelay = c.delay;
  // The reported duration includes the delay: 0.2 s on top of the default 0.3 s gives 0.5 s.
  EXPECT_FLOAT_EQ(anim.EnterDuration(), c.enterDuration);
  node.SetActive(true);
  // The start scale is applied by the enable itself, before a frame has passed, so the popup does
  // not flash at full size.
  EXPECT_EQ(node.GetTransform().LocalScale().x, 0);
  int stepped = 0;
  for (const auto& [frame, scale] : c.frames) {
    Step(frame - stepped);
    stepped = frame;
    EXPECT_NEAR(node.GetTransform().LocalScale().x, scale, 1e-5) << "frame " << frame;
  }
}

// Defaults ends at frame 15, as 15 x 0.02 s = 0.3 s. At frame 14 a fifteenth of the time is left,
// and the quadratic ease-out gives 1 - (1/15)^2 = 0.99555556. Bounce overshoots to 1.2 at 0.1 s
// and settles at 1 by 0.4 s. Delay is still at 0 after 10 frames, which is 0.2 s, and needs 15
// more.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleInOutAnimTest,
    ::testing::Values(ScaleCase{"Defaults", false, 0, 0.3f, {{14, 0.99555558f}, {15, 1}}},
                      ScaleCase{"Bounce", true, 0, 0.4f, {{5, 1.2f}, {20, 1}}},
                      ScaleCase{"Delay", false, 0.2f, 0.5f, {{10, 0}, {25, 1}}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

TEST_F(InOutAnimationsTest, ScaleExitSkipsTheDelayAndAnUnwantedEnterSitsAtTheEnd) {
  engine::Node& node = world().CreateRectNode("popup");
  auto& anim = Prepared<ScaleInOutAnim>(node);
  anim.enterDelay = 0.2f;
  anim.enter = false;
  // An enter with this delay would take 0.5 s; the exit leaves the 0.2 s out.
  EXPECT_FLOAT_EQ(anim.ExitDuration(), 0.3f);
  node.SetActive(true);
  EXPECT_EQ(node.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
  // The axis is changed after the enable and still counts, because the exit reads it when it
  // starts. Only y shrinks to 0, while x and z stay at 1.
  anim.axisType = ScaleInOutAnim::ScaleAxis::AxisY;
  anim.PlayExitAnim();
  Step(15);
  EXPECT_EQ(node.GetTransform().LocalScale(), (engine::Vector3{1, 0, 1}));
}

TEST_F(InOutAnimationsTest, SlideFromTheRightEntersFromOutsideToInside) {
  engine::Node& node = world().CreateRectNode("panel");
  node.GetRect()->SetSizeDelta({200, 100});
  auto& anim = Prepared<SlideInOutAnim>(node);
  node.SetActive(true);
  // Outside and inside lie half the width of 200 to either side of the anchor, at 100 and -100.
  EXPECT_FLOAT_EQ(node.GetRect()->AnchoredPosition().x, 100);
  Step(15);
  EXPECT_FLOAT_EQ(node.GetRect()->AnchoredPosition().x, -100);
  anim.autoPlay = true;
  anim.PlayExitAnim();
  Step(15);
  EXPECT_FLOAT_EQ(node.GetRect()->AnchoredPosition().x, 100);
  EXPECT_FALSE(node.ActiveSelf()) << "an exit with autoPlay hides the node";
}

TEST_F(InOutAnimationsTest, SlideFromTheBottomWithoutEnterSitsInside) {
  engine::Node& node = world().CreateRectNode("panel");
  node.GetRect()->SetSizeDelta({200, 100});
  auto& anim = Prepared<SlideInOutAnim>(node);
  anim.type = SlideInOutAnim::AnimType::Bottom;
  anim.enter = false;
  node.SetActive(true);
  // Inside means half the height of 100 above the bottom edge. No frame is stepped, so the
  // position has to be set by the enable.
  EXPECT_FLOAT_EQ(node.GetRect()->AnchoredPosition().y, 50);
}

TEST_F(InOutAnimationsTest, FadeAddsAMissingCanvasGroupAndWarnsOnce) {
  engine::Node& node = world().CreateRectNode("panel");
  auto& anim = Prepared<FadeInOutAnim>(node);
  node.SetActive(true);
  // The enable has already added the group, so the exit finds it and does not warn again. Both
  // animations start in the same frame, and the alpha of 0 checked below shows that the exit wins
  // over the enter.
  anim.PlayExitAnim();
  EXPECT_EQ(log().Count(base::LogLevel::Warning), 1u);
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "Canvas group component is missing. Add automatically."));
  Step(15);
  EXPECT_EQ(node.GetComponent<engine::CanvasGroup>()->Alpha(), 0);
}

TEST_F(InOutAnimationsTest, FadeOfAGraphicKeepsItsColour) {
  engine::Node& node = world().CreateRectNode("icon");
  auto* image = node.AddComponent<engine::Image>();
  image->SetColor({1, 0, 0, 1});
  node.SetActive(false);
  auto* anim = node.AddComponent<FadeInOutAnim>();
  // Makes the fade drive the alpha of the graphic on the node instead of a canvas group.
  anim->isGroup = false;
  node.SetActive(true);
  // Red stays at 1 while alpha starts at 0; the fade must write alpha alone.
  EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 0}));
  Step(15);
  EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 1}));
}

TEST_F(InOutAnimationsTest, SchedulerPlaysItsOwnAnimationsAndReportsTheLongest) {
  engine::Node& root = world().CreateRectNode("screen");
  root.SetActive(false);
  auto* scheduler = root.AddComponent<AnimScheduler>();
  auto* slow = world().CreateRectNode("slow", &root).AddComponent<ScaleInOutAnim>();
  slow->enableBounce = true;
  world().CreateRectNode("fast", &root).AddComponent<FadeInOutAnim>();
  // An animation with autoPlay runs by itself, so the scheduler leaves it out.
  world().CreateRectNode("own", &root).AddComponent<FadeInOutAnim>()->autoPlay = true;
  engine::Node& nested = world().CreateRectNode("nested", &root);
  nested.AddComponent<AnimScheduler>();
  // Belongs to the nested scheduler. Its 5 s would show up in the longest duration if the outer
  // scheduler collected it.
  world().CreateRectNode("inner", &nested).AddComponent<ScaleInOutAnim>()->duration = 5;
  root.SetActive(true);
  // Of the four animations below the root, slow and fast are left. The bouncing slow one sets the
  // longest time, 0.4 s.
  EXPECT_EQ(scheduler->animControllers.size(), 2u);
  EXPECT_FLOAT_EQ(scheduler->PlayEnterAnim(), 0.4f);
  EXPECT_FLOAT_EQ(scheduler->PlayExitAnim(), 0.4f);
}

TEST_F(InOutAnimationsTest, SchedulerWithoutEntriesReportsZero) {
  auto* scheduler = world().CreateNode("empty").AddComponent<AnimScheduler>();
  EXPECT_EQ(scheduler->PlayExitAnim(), 0);
  EXPECT_EQ(scheduler->PlayEnterAnim(), 0);
}

TEST_F(InOutAnimationsTest, BreathingLightLoopsUntilStopped) {
  engine::Node& node = world().CreateRectNode("light");
  auto* image = node.AddComponent<engine::Image>();
  auto* light = node.AddComponent<UIBreathingLight>();
  // The duration covers one direction: 0.1 s is 5 frames down to alpha 0, and 5 more lead back to
  // 1.
  light->duration = 0.1f;
  light->Play();
  Step(5);
  EXPECT_NEAR(image->GetColor().a, 0, 1e-5);
  Step(5);
  EXPECT_NEAR(image->GetColor().a, 1, 1e-5);
  // Goes past the first full cycle, so a tween that ran just once would have ended by now.
  Step(3);
  EXPECT_TRUE(light->_tween.IsActive());
  node.SetActive(false);
  EXPECT_FALSE(light->_tween.IsActive());
}

TEST_F(InOutAnimationsTest, PathWithoutWaypointsMovesNothing) {
  auto* path = world().CreateNode("mover").AddComponent<TweenPath>();
  // Without waypoints there is nothing to tween, and the caller gets an inactive handle.
  EXPECT_FALSE(path->TweenMove(1).IsActive());
  path->WayPoints = {&world().CreateNode("p1").GetTransform()};
  path->WayPoints[0]->SetPosition({5, 0, 0});
  EXPECT_TRUE(path->TweenMove(0.1f).IsActive());
  Step(5);
  EXPECT_EQ(path->GetTransform().Position(), (engine::Vector3{5, 0, 0}));
}

TEST_F(InOutAnimationsTest, VirtualFloatHandsEveryValue) {
  std::vector<float> values;
  TweenVirtualBridge::TweenVirtualFloat(0, 1, 0.04f, [&](float v) {
    values.push_back(v);
  }).SetEase(engine::Ease::Linear);
  Step(2);
  // 0.04 s is two frames, giving 0.5 and 1. The start value 0 is not handed over.
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1}));
}

TEST_F(InOutAnimationsTest, TweenUtilFindsChildrenAndReportsMissingOnes) {
  engine::Node& root = world().CreateNode("root");
  engine::Node& child = world().CreateNode("child", &root);
  bool done = false;
  TweenUtil::TweenScale(
      &root.GetTransform(), 0.02f, 0.5f, 2, [&] { done = true; }, "child");
  // The start scale is in place as soon as the call returns. The duration of 0.02 s is a single
  // frame, so the callback has run after one step.
  EXPECT_EQ(child.GetTransform().LocalScale().x, 0.5f);
  Step(1);
  EXPECT_TRUE(done);
  // A child that cannot be found and a null transform both give an inactive handle, which callers
  // can query without a null check.
  EXPECT_FALSE(TweenUtil::TweenLocalMove(&root.GetTransform(), 1, 0, 0, {}, "missing").IsActive());
  EXPECT_FALSE(TweenUtil::TweenLocalMove(nullptr, 1, 0, 0, {}, "").IsActive());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "TweenUtil.TweenLocalMove transform is null"));
}

TEST_F(InOutAnimationsTest, StopAllPausesWithoutFinishing) {
  engine::Node& node = world().CreateNode("n");
  // The move takes 5 frames. One is played before the stop, and the 10 that follow would have
  // finished it had it still been running.
  const engine::TweenHandle move = TweenUtil::TweenLocalMove(&node.GetTransform(), 0.1f, 10, 0, {}, "");
  Step(1);
  TweenUtil::StopAll();
  const float x = node.GetTransform().LocalPosition().x;
  Step(10);
  EXPECT_TRUE(move.IsActive());
  EXPECT_EQ(node.GetTransform().LocalPosition().x, x);
}

TEST_F(InOutAnimationsTest, RockPartRunsAgainAfterItsLoopsEnded) {
  RockPart part;
  part.transform = &world().CreateNode("bell").GetTransform();
  part.end_value = {0, 0, 30};
  part.duration = 0.04f;
  part.easeType = engine::Ease::Linear;
  part.Run();
  Step(2);
  EXPECT_NEAR(part.transform->LocalEulerAngles().z, 30, 1e-3);
  // Once its loops are over the tween is dead, so the second Run has to start a new one rather
  // than resume the old.
  EXPECT_FALSE(part.tweener.IsActive());
  part.Run();
  // No frame has passed since Run, so the rotation was put back by the call itself.
  EXPECT_NEAR(part.transform->LocalEulerAngles().z, 0, 1e-3) << "restarted from begin_value";
  Step(1);
  // One linear frame of two has turned the part to 15 degrees. With need_reset, Stop puts it back
  // to 0, and the two frames after that must not move it.
  part.need_reset = true;
  part.Stop();
  Step(2);
  EXPECT_NEAR(part.transform->LocalEulerAngles().z, 0, 1e-3);
  EXPECT_TRUE(part.tweener.IsActive()) << "paused, not killed";
}

TEST_F(InOutAnimationsTest, SomeToFxMakesItsCopiesOnceAndHidesTheSpareOnes) {
  engine::Node& holder = world().CreateNode("holder");
  engine::Node& tmp = world().CreateNode("coin");
  auto* fx = world().CreateNode("fx").AddComponent<SomeToFxCom>();
  fx->tmp = &tmp;
  fx->parent = &holder.GetTransform();
  fx->target = &world().CreateNode("bag").GetTransform();
  fx->count = 3;
  engine::Node& from = world().CreateNode("from");
  from.GetTransform().SetPosition({5, 5, 0});
  fx->Play(&from.GetTransform());
  EXPECT_EQ(holder.ChildCount(), 3u);
  // Play moves the holder of the copies to the start transform's position.
  EXPECT_EQ(holder.GetTransform().Position(), (engine::Vector3{5, 5, 0}));
  fx->count = 2;
  fx->Play(&from.GetTransform());
  // The smaller count reuses the copies at hand: the third is kept for later but switched off.
  EXPECT_EQ(holder.ChildCount(), 3u);
  EXPECT_FALSE(holder.Child(2)->ActiveSelf());
  EXPECT_TRUE(holder.Child(1)->ActiveSelf());
  fx->Play(nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "SomeToFxCom Play init_pos 不存在"));
}

}  // namespace
}  // namespace keel::test

namespace keel::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    InOutAnimationSlots, HotfixHookTest,
    ::testing::Values(
        HookCase{
            "ScaleInOutAnim", "__Hotfix0_get_EnterDuration", 9.0f, Returns<float>([] {
              return engine::World::Current().CreateNode("n").AddComponent<ScaleInOutAnim>()->EnterDuration();
            })},
        HookCase{
            "AnimScheduler", "__Hotfix0_PlayExitAnim", 2.5f, Returns<float>([] {
              return engine::World::Current().CreateNode("n").AddComponent<AnimScheduler>()->PlayExitAnim();
            })},
        HookCase{
            "BaseCom", "__Hotfix0_get_rectTransform", static_cast<engine::RectTransform*>(nullptr),
            Returns<engine::RectTransform*>([] {
              return engine::World::Current().CreateRectNode("n").AddComponent<BaseCom>()->rectTransform();
            })}),
    [](const ::testing::TestParamInfo<HookCase>& info) {
      // Drops the two leading underscores of the slot name, giving for example
      // "AnimScheduler_Hotfix0_PlayExitAnim". googletest accepts only letters, digits and
      // underscores here and needs distinct names.
      return std::string(info.param.className) + "_" + std::string(info.param.slotName).substr(2);
    });

}  // namespace
}  // namespace keel::test
