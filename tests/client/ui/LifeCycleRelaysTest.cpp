/*
 * Drives small UI components through enabling, stepping, disabling and destruction, and checks
 * what reaches their callbacks, target nodes and tweens. Most tests create the node inactive, add
 * and fill the component, and only then activate it, so that awake and enable already see the
 * finished setup. Step advances frames of 0.02 s, which turns each delay into a frame count that
 * the checks bracket from both sides. Disabling in the middle of a delay is the recurring case,
 * because pending work must then be dropped, restored or called early, depending on the component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/AnimationClipEventListener.h"
#include "client/ui/AutoHide.h"
#include "client/ui/BehaviourCom.h"
#include "client/ui/ButtonDispose.h"
#include "client/ui/CallCom.h"
#include "client/ui/DelaySetActiveCom.h"
#include "client/ui/MoveComList.h"
#include "client/ui/SetActiveCom.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"

namespace keel::test {
namespace {

using LifeCycleRelaysTest = ClientTest;

// MBParam can be filled right after AddComponent, before awake has run; the inactive node is what
// lets the awake and enable actions be recorded at all.
TEST_F(LifeCycleRelaysTest, BehaviourComRelaysEveryCallToItsParam) {
  engine::Node& node = world().CreateNode("relay");
  node.SetActive(false);
  auto* com = node.AddComponent<BehaviourCom>();
  std::vector<std::string> calls;
  com->MBParam->awake_action = [&] { calls.push_back("awake"); };
  com->MBParam->enable_action = [&] { calls.push_back("enable"); };
  com->MBParam->start_action = [&] { calls.push_back("start"); };
  com->MBParam->update_action = [&] { calls.push_back("update"); };
  com->MBParam->disable_action = [&] { calls.push_back("disable"); };
  com->MBParam->destroy_action = [&] { calls.push_back("destroy"); };
  node.SetActive(true);
  // One frame is enough for both start and update, in that order.
  Step(1);
  // Destroying a node that is still active passes through disable first, so both final calls are
  // recorded.
  world().DestroyImmediate(node);
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable", "start", "update", "disable", "destroy"}));
}

// The delay of 0.5 s is 25 frames. Disabling after 10 frames cancels the pending move, and the
// disable puts A at init_pos.
TEST_F(LifeCycleRelaysTest, MoveListDisabledBeforeADelayNeverStartsThatMoveButRestoresIt) {
  engine::Node& node = world().CreateNode("panel");
  node.SetActive(false);
  auto* com = node.AddComponent<MoveComList>();
  auto part = std::make_shared<MoveTargetParam>();
  part->A = &world().CreateNode("A").GetTransform();
  part->B = &world().CreateNode("B").GetTransform();
  part->B->SetPosition({10, 0, 0});
  part->delay_time = 0.5f;
  part->duration = 0.1f;
  part->init_pos = {-3, 0, 0};
  com->list.push_back(part);
  node.SetActive(true);
  Step(10);
  node.SetActive(false);
  // Runs to 50 frames in total, well past the delay, so a move that survived the disable would
  // show as a changed position or an active tween.
  Step(40);
  EXPECT_EQ(part->A->LocalPosition(), (engine::Vector3{-3, 0, 0}));
  EXPECT_FALSE(part->tweener.IsActive());
}

// The entry without a delay acts inside SetActive(true), before any frame. The delayed one needs
// 0.5 s, or 25 frames: it is unchanged after 24 and applied after 26, which leaves frame 25 itself
// open to rounding. Disabling the panel gives both targets their init_active value again.
TEST_F(LifeCycleRelaysTest, SetActiveAppliesAtOnceOrAfterItsDelayAndRestoresOnDisable) {
  engine::Node& node = world().CreateNode("panel");
  node.SetActive(false);
  auto* com = node.AddComponent<SetActiveCom>();
  engine::Node& now = world().CreateNode("now");
  engine::Node& later = world().CreateNode("later");
  auto atOnce = std::make_shared<SetActiveComParam>();
  atOnce->taget = &now;
  atOnce->init_active = true;
  auto delayed = std::make_shared<SetActiveComParam>();
  delayed->taget = &later;
  delayed->delay_time = 0.5f;
  delayed->init_active = true;
  com->list = {atOnce, delayed};
  node.SetActive(true);
  EXPECT_FALSE(now.ActiveSelf());
  EXPECT_TRUE(later.ActiveSelf());
  Step(24);
  EXPECT_TRUE(later.ActiveSelf());
  Step(2);
  EXPECT_FALSE(later.ActiveSelf());
  node.SetActive(false);
  EXPECT_TRUE(now.ActiveSelf());
  EXPECT_TRUE(later.ActiveSelf());
}

// Unlike a SetActiveCom entry without a delay, a time of zero here does not act during the enable:
// the target stays active until one frame has been stepped. Disabling brings it back at once.
TEST_F(LifeCycleRelaysTest, DelaySetActiveWithTimeZeroWaitsForTheNextFrame) {
  engine::Node& node = world().CreateNode("panel");
  node.SetActive(false);
  auto* com = node.AddComponent<DelaySetActiveCom>();
  engine::Node& target = world().CreateNode("target");
  com->list.push_back({0, &target, false, true, true});
  node.SetActive(true);
  EXPECT_TRUE(target.ActiveSelf());
  Step(1);
  EXPECT_FALSE(target.ActiveSelf());
  node.SetActive(false);
  EXPECT_TRUE(target.ActiveSelf());
}

// One run of CallComTest, where calls is the total expected once the node has been disabled and
// 200 more frames have passed.
struct CallCase {
  std::string name;
  bool disableCall;
  int framesBeforeDisable;  // of 0.02 s; the delay is 2 s
  int calls;
};

// googletest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const CallCase& c, std::ostream* os) {
  *os << c.name;
}

class CallComTest : public ClientTest, public ::testing::WithParamInterface<CallCase> {};

// The 2 s delay is 100 frames. A disable at frame 50 comes first and calls back only if
// disable_call is set; at frame 110 the call has already happened, and the disable must not add a
// second one.
TEST_P(CallComTest, CallsBackOncePerEnablingAtTheDelayOrTheDisable) {
  const CallCase& c = GetParam();
  engine::Node& node = world().CreateNode("caller");
  node.SetActive(false);
  auto* com = node.AddComponent<CallCom>();
  int calls = 0;
  com->NullBack = [&] { ++calls; };
  com->delay_time = 2;
  com->disable_call = c.disableCall;
  node.SetActive(true);
  Step(c.framesBeforeDisable);
  node.SetActive(false);
  // Waits 4 s, twice the delay, so that a callback left pending by the disable would be counted.
  Step(200);
  EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, CallComTest,
                         ::testing::Values(CallCase{"EarlyDisableCalls", true, 50, 1},
                                           CallCase{"EarlyDisableWithoutDisableCall", false, 50, 0},
                                           CallCase{"CalledThenDisabled", true, 110, 1}),
                         [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.name; });

// With valid left at its default the toast is still up after 60 frames. Once valid is set, it
// hides on the 50th frame after the enable, 1 s later.
TEST_F(LifeCycleRelaysTest, AutoHideHidesOnlyWhileValid) {
  engine::Node& node = world().CreateNode("toast");
  node.SetActive(false);
  auto* hide = node.AddComponent<AutoHide>();
  node.SetActive(true);
  Step(60);
  EXPECT_TRUE(node.ActiveSelf());
  hide->valid = true;
  // The off and on switch starts a fresh countdown, so the 60 frames already stepped do not count
  // towards it.
  node.SetActive(false);
  node.SetActive(true);
  Step(49);
  EXPECT_TRUE(node.ActiveSelf());
  Step(1);
  EXPECT_FALSE(node.ActiveSelf());
}

TEST_F(LifeCycleRelaysTest, AnimationEventsStopReachingTheScriptAfterDispose) {
  auto* listener = world().CreateNode("model").AddComponent<AnimationClipEventListener>();
  std::vector<std::string> seen;
  listener->SetEventCallback([&](int i, float f, const std::string& s) {
    seen.push_back(std::to_string(i) + " " + s + " " + std::to_string(f));
  });
  listener->OnAnimationEvent(3, 0.5f, "hit");
  listener->Dispose();
  listener->OnAnimationEvent(4, 1, "miss");
  // std::to_string prints a float with six decimals, hence 0.500000; the event sent after Dispose
  // leaves no entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"3 hit 0.500000"}));
}

// The listener captures a copy of held, so the use count tells whether the closure still exists: 2
// while the button keeps it, 1 once destroying the node has released it.
TEST_F(LifeCycleRelaysTest, ButtonDisposeRemovesTheListenersWithTheButton) {
  engine::Node& node = world().CreateRectNode("button");
  auto* button = node.AddComponent<engine::Button>();
  auto held = std::make_shared<int>(1);
  button->AddClickListener([held] {});
  node.AddComponent<ButtonDispose>();
  ASSERT_EQ(held.use_count(), 2);
  world().DestroyImmediate(node);
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace keel::test
