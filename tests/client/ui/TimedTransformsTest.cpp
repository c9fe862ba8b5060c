/*
 * Drives the timed UI components frame by frame and checks where a node stands, which callbacks
 * have run and when. A test creates a node, adds a component, sets its duration and callbacks,
 * starts a run, then advances with Step. The figures rest on a frame of 0.02 s: a 0.1 s run to x =
 * 10 stands at 2 after one step and arrives on the fifth. Some components also start a run of
 * their own when they start, so the scale and rotation tests step once before they call FromTo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/MoveCom.h"
#include "client/ui/PositionCom.h"
#include "client/ui/PositionWorldCom.h"
#include "client/ui/RotationCom.h"
#include "client/ui/ScaleCom.h"
#include "client/ui/SliderCom.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using TimedTransformsTest = ClientTest;

// Counts the sets of callbacks a timed component raises.
template <class T>
int& CountCallbacks(T& com) {
  // Static, so the callback needs no capture and the returned reference stays valid after the
  // return. There is one counter per T: a second call with the same component type zeroes it and
  // shares it with the first.
  static int calls;
  calls = 0;
  com.IBack = [](int) { ++calls; };
  return calls;
}

// All three callback kinds write to one list, which checks their order as well as their number.
TEST_F(TimedTransformsTest, PositionRunsFromTheNextFrameAndArrivesOnceAfterItsTime) {
  engine::Node& node = world().CreateNode("mover");
  auto* com = node.AddComponent<PositionCom>();
  std::vector<std::string> calls;
  com->id = 4;
  com->NullBack = [&] { calls.push_back("null"); };
  com->IBack = [&](int id) { calls.push_back("id " + std::to_string(id)); };
  com->ITBack = [&](int, engine::Transform* t) { calls.push_back("it " + t->GetNode().Name()); };
  com->process_time = 0.1f;
  // The run is given only x and y, so a start z of 3 shows whether arrival leaves the depth alone.
  node.GetTransform().SetLocalPosition({0, 0, 3});
  com->RunTo(10, 20, 0);
  Step(1);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().x, 2);
  // Four of the five frames are now used, 0.08 s of 0.1 s, so no callback may have run yet.
  Step(3);
  EXPECT_TRUE(calls.empty());
  Step(1);
  EXPECT_EQ(node.GetTransform().LocalPosition(), (engine::Vector3{10, 20, 3})) << "z kept";
  EXPECT_EQ(calls, (std::vector<std::string>{"null", "id 4", "it mover"}));
  // Five further frames would expose a finished run that still raises its callbacks.
  Step(5);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(TimedTransformsTest, PositionWaitsForItsDelay) {
  engine::Node& node = world().CreateNode("mover");
  auto* com = node.AddComponent<PositionCom>();
  com->process_time = 0.1f;
  com->RunTo(10, 0, 0.5f);
  // 25 frames are exactly the 0.5 s delay, so the node has not moved. The next three are 0.06 s of
  // a 0.1 s run, which gives 10 * 0.6 = 6.
  Step(25);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().x, 0);
  Step(3);
  EXPECT_NEAR(node.GetTransform().LocalPosition().x, 6, 1e-3);
}

TEST_F(TimedTransformsTest, AZeroRunTimeArrivesAtOnce) {
  engine::Node& node = world().CreateNode("mover");
  auto* com = node.AddComponent<PositionCom>();
  int& calls = CountCallbacks(*com);
  // With no duration there is no fraction of elapsed time to work with, yet the first frame must
  // land exactly on the target and call back once.
  com->process_time = 0;
  com->RunTo(7, 0, 0);
  Step(1);
  EXPECT_EQ(node.GetTransform().LocalPosition().x, 7);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimedTransformsTest, ScaleFromToPutsZAtZeroAndKeepsItThere) {
  engine::Node& node = world().CreateNode("pop");
  auto* com = node.AddComponent<ScaleCom>();
  com->process_time = 0.1f;
  Step(1);  // started: a run set before the start would be replaced by the one to target_sacle
  // FromTo applies the start scale within the call, which is why z is checked before any step. The
  // ten frames after it last twice the run time, so the end value must also hold.
  com->FromTo(0, 0, 2, 3, 0);
  EXPECT_EQ(node.GetTransform().LocalScale().z, 0);
  Step(10);
  EXPECT_EQ(node.GetTransform().LocalScale(), (engine::Vector3{2, 3, 0}));
  com->SetOriginal(1, 1, true);
  EXPECT_EQ(node.GetTransform().LocalScale(), (engine::Vector3{1, 1, 0}));
}

TEST_F(TimedTransformsTest, RotationTurnsFromItsStartAngle) {
  engine::Node& node = world().CreateNode("dial");
  auto* com = node.AddComponent<RotationCom>();
  com->process_time = 0.2f;
  Step(1);
  com->FromTo(30, 90, 0);
  EXPECT_NEAR(node.GetTransform().EulerAngles().z, 30, 1e-3);
  // Five frames are 0.1 s of the 0.2 s run, halfway from 30 to 90 degrees, hence 60. The ten after
  // that pass the end, where the angle stays at 90 and bvalid is cleared.
  Step(5);
  EXPECT_NEAR(node.GetTransform().EulerAngles().z, 60, 1e-2);
  Step(10);
  EXPECT_NEAR(node.GetTransform().EulerAngles().z, 90, 1e-3);
  EXPECT_FALSE(com->bvalid);
}

TEST_F(TimedTransformsTest, ARunSetBeforeTheStartGivesWayToTheConfiguredOne) {
  engine::Node& node = world().CreateNode("pop");
  auto* com = node.AddComponent<ScaleCom>();
  // One frame is enough for this run, so three steps leave room for the start and the whole
  // configured run. Ending at 4 rather than 2 shows which of the two runs survived.
  com->process_time = 0.02f;
  com->target_sacle = {4, 4, 1};
  com->RunTo(2, 2, 0);
  Step(3);
  EXPECT_EQ(node.GetTransform().LocalScale(), (engine::Vector3{4, 4, 1}));
}

TEST_F(TimedTransformsTest, SliderShowsPercentagesWithoutTrailingZeros) {
  engine::Node& node = world().CreateRectNode("bar");
  auto* text = node.AddComponent<engine::Text>();
  auto* com = node.AddComponent<SliderCom>();
  com->text = text;
  struct Case {
    float value;
    std::string shown;
  };
  // The percentage keeps at most two decimals: a third becomes 33.33%, while 0.125 drops its last
  // zero and 0.5 loses the decimal point too.
  for (const Case& c : std::vector<Case>{{0.125f, "12.5%"}, {0.5f, "50%"}, {0, "0%"}, {1.0f / 3, "33.33%"}}) {
    com->SetValue(c.value);
    EXPECT_EQ(text->GetText(), c.shown) << c.value;
  }
}

TEST_F(TimedTransformsTest, SliderRunCallsBackAtOnceAndAtEveryFixedStep) {
  engine::Node& node = world().CreateRectNode("bar");
  auto* image = world().CreateRectNode("fill", &node).AddComponent<engine::Image>();
  auto* com = node.AddComponent<SliderCom>();
  com->image = image;
  std::vector<float> values;
  com->fcallback = [&](float v) { values.push_back(v); };
  // The third argument is the run time and is stored in process_time, as the last check shows. The
  // start value is reported inside the call, before any step.
  com->FromTo(0.2f, 0.6f, 0.04f, 0);
  EXPECT_EQ(values, (std::vector<float>{0.2f}));
  // Three frames last 0.06 s, longer than the 0.04 s run, so the last reported value and the
  // image's fill must both be the end value.
  Step(3);
  ASSERT_GE(values.size(), 2u) << "fixed steps reach a component once it has started";
  EXPECT_FLOAT_EQ(values.back(), 0.6f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(com->process_time, 0.04f);
}

TEST_F(TimedTransformsTest, WorldRunArrivesWithinATenthAndSitsOnTheTarget) {
  engine::Node& node = world().CreateNode("flyer");
  auto* com = node.AddComponent<PositionWorldCom>();
  int& calls = CountCallbacks(*com);
  com->process_time = 0.1f;
  com->RunTo(10, 0, 0, 0);
  Step(4);
  EXPECT_EQ(calls, 0);
  Step(1);
  EXPECT_EQ(node.GetTransform().Position(), (engine::Vector3{10, 0, 0}));
  EXPECT_EQ(calls, 1);
  // Null targets must be refused without starting a run, so valid stays false after both calls.
  com->RunTo(nullptr, 0);
  com->FromTo(nullptr, nullptr, 0);
  EXPECT_FALSE(com->valid);
}

TEST_F(TimedTransformsTest, MoveCoversItsSpeedPerSecondAndCallsBackOnce) {
  engine::Node& node = world().CreateNode("walker");
  auto* com = node.AddComponent<MoveCom>();
  int calls = 0;
  com->callback = [&](int, engine::Transform*) { ++calls; };
  // Smooth acts as units per second: ten frames are 0.2 s, so 20 units are covered. The target is
  // 50 units away (30, 40, 50), reached after 25 frames, and the remaining 15 of the 40 must not
  // call back again.
  com->Smooth = 100;
  com->RunTo(30, 40, 0);
  Step(10);
  EXPECT_NEAR(node.GetTransform().LocalPosition().Magnitude(), 20, 1e-3);
  Step(30);
  EXPECT_EQ(node.GetTransform().LocalPosition(), (engine::Vector3{30, 40, 0}));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace keel::test
