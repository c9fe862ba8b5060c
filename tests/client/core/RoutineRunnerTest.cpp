/*
 * Checks that RoutineRunner calls back once a yielded wait or nested routine has ended, and that
 * nothing is called after Dispose or a scene load. The parameterised test records the frame number
 * in which the callback runs and compares it with the expected one. The other tests stop the
 * runner while a wait is pending, then step on to catch a late callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "SceneLoad.h"
#include "client/core/RoutineRunner.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

std::int64_t Frame() {
  return engine::World::Current().GetTime().frameCount;
}

engine::Routine Frames(int count, int* passed) {
  for (int i = 0; i < count; ++i) {
    co_await engine::NextFrame();
    ++*passed;
  }
}

struct YieldCase {
  const char* name;
  // A factory instead of a value, because a nested routine has to be created inside the running
  // test, where its counter exists.
  std::function<RoutineRunner::Yieldable(int* passed)> toYield;
  double timeScale;
  std::int64_t callbackFrame;  // the frame in which the callback runs
};

void PrintTo(const YieldCase& c, std::ostream* os) {
  *os << c.name;
}

class RoutineRunnerYieldTest : public EngineTest, public ::testing::WithParamInterface<YieldCase> {};

TEST_P(RoutineRunnerYieldTest, CallsBackAfterTheYieldedWait) {
  const YieldCase& c = GetParam();
  world().SetTimeScale(c.timeScale);
  auto* runner = world().CreateNode("runner").AddComponent<RoutineRunner>();
  ASSERT_EQ(RoutineRunner::Instance(), runner);

  int passed = 0;
  // No case expects frame -1, so a callback that fails to run cannot pass the comparison.
  std::int64_t calledAt = -1;
  runner->YieldAndCallback(c.toYield(&passed), [&] { calledAt = Frame(); });
  // Eight frames go beyond the latest expected callback, in frame 5.
  Step(8);
  EXPECT_EQ(calledAt, c.callbackFrame);
}

using Wait = RoutineConfig::Wait;
using Kind = RoutineConfig::WaitKind;

// The nested routine waits for four frames, and its callback runs in the fourth, not one frame
// later.
INSTANTIATE_TEST_SUITE_P(
    Yields, RoutineRunnerYieldTest,
    ::testing::Values(YieldCase{"null_waits_one_frame", [](int*) { return nullptr; }, 1, 1},
                      YieldCase{"end_of_frame", [](int*) { return Wait{Kind::EndOfFrame}; }, 1, 1},
                      YieldCase{"next_fixed_step", [](int*) { return Wait{Kind::NextFixedStep}; }, 1, 1},
                      YieldCase{"game_seconds",
                                [](int*) {
                                  // A frame lasts 0.02 s, so 0.05 s is first passed in frame 3, at
                                  // 0.06 s.
                                  return Wait{Kind::GameSeconds, 0.05};
                                },
                                1, 3},
                      YieldCase{"game_seconds_at_half_speed",
                                [](int*) {
                                  // At half speed a frame adds 0.01 s of game time, so the same
                                  // wait takes five frames.
                                  return Wait{Kind::GameSeconds, 0.05};
                                },
                                0.5, 5},
                      YieldCase{"real_seconds_while_paused",
                                [](int*) {
                                  // Game time stands still at scale 0, but real time goes on, so
                                  // the wait ends in frame 3 as at full speed.
                                  return Wait{Kind::RealSeconds, 0.05};
                                },
                                0, 3},
                      YieldCase{"nested_routine_runs_to_its_end", [](int* p) { return Frames(4, p); }, 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

using RoutineRunnerTest = EngineTest;

TEST_F(RoutineRunnerTest, DisposeStopsNestedRoutinesAndTheirCallbacks) {
  world().CreateNode("runner").AddComponent<RoutineRunner>();
  int passed = 0;
  bool called = false;
  RoutineRunner::Instance()->YieldAndCallback(Frames(5, &passed), [&] { called = true; });
  Step(2);
  // Two of the five frames have passed. The count staying at 2 shows that the nested routine stops
  // too, not just the callback.
  RoutineRunner::Dispose();
  Step(6);
  EXPECT_EQ(passed, 2);
  EXPECT_FALSE(called);
}

TEST_F(RoutineRunnerTest, DisposeWithoutARunnerDoesNothing) {
  RoutineRunner::Dispose();
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(RoutineRunnerTest, GoesWithItsSceneOnASingleLoad) {
  world().CreateNode("runner").AddComponent<RoutineRunner>();
  bool called = false;
  RoutineRunner::Instance()->YieldAndCallback(Wait{Kind::GameSeconds, 1}, [&] { called = true; });
  LoadSingleScene(world(), "main");
  EXPECT_EQ(RoutineRunner::Instance(), nullptr);
  // The wait of 1 s takes 50 frames, so 60 are enough to reveal a callback that outlived its
  // scene.
  Step(60);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace keel::test
