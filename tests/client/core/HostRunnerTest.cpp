/*
 * Checks how long a HostRunner and the routines started on it live. A helper sets the runner's
 * flag while its node is still inactive, a counting routine records the frames it is resumed in,
 * and a single scene load then shows whether both go on. The last test follows which runner
 * Instance() returns while two of them are destroyed in turn.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SceneLoad.h"
#include "client/core/HostRunner.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

// Has no end of its own, so the count stops only when the routine is stopped. It writes through
// the pointer, so the caller's counter must outlive it.
engine::Routine CountFrames(int* frames) {
  for (;;) {
    co_await engine::NextFrame();
    ++*frames;
  }
}

// Adds a HostRunner whose InputDontDestroy is set before it wakes, as scene data would set it.
HostRunner& AddHostRunner(engine::World& world, bool dontDestroy) {
  engine::Node& node = world.CreateNode("HostRunner");
  node.SetActive(false);
  auto* runner = node.AddComponent<HostRunner>();
  runner->InputDontDestroy = dontDestroy;
  node.SetActive(true);
  return *runner;
}

struct SceneLoadCase {
  const char* name;
  bool dontDestroy;
  bool survives;
};

void PrintTo(const SceneLoadCase& c, std::ostream* os) {
  *os << c.name;
}

class HostRunnerSceneLoadTest : public EngineTest, public ::testing::WithParamInterface<SceneLoadCase> {};

TEST_P(HostRunnerSceneLoadTest, RoutinesLiveAsLongAsTheRunnerAcrossSingleLoads) {
  const SceneLoadCase& c = GetParam();
  HostRunner& runner = AddHostRunner(world(), c.dontDestroy);
  ASSERT_EQ(HostRunner::Instance(), &runner);
  int frames = 0;
  HostRunner::Instance()->StartRoutine(CountFrames(&frames));
  Step(2);
  ASSERT_EQ(frames, 2);

  LoadSingleScene(world(), "update");
  // Two frames before the load and three after it give 5 for the kept runner; a stopped routine
  // stays at 2.
  Step(3);

  if (c.survives) {
    EXPECT_EQ(HostRunner::Instance(), &runner);
    EXPECT_EQ(frames, 5);
  } else {
    EXPECT_EQ(HostRunner::Instance(), nullptr);
    EXPECT_EQ(frames, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Keep, HostRunnerSceneLoadTest,
                         ::testing::Values(SceneLoadCase{"kept", true, true},
                                           SceneLoadCase{"scene_bound", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using HostRunnerTest = EngineTest;

TEST_F(HostRunnerTest, DestroyingAnOlderRunnerKeepsTheNewerOne) {
  HostRunner& older = AddHostRunner(world(), true);
  HostRunner& newer = AddHostRunner(world(), true);
  EXPECT_EQ(HostRunner::Instance(), &newer);
  // Destroying the older runner must not reset the instance, which already points to the newer
  // one.
  world().DestroyImmediate(older.GetNode());
  EXPECT_EQ(HostRunner::Instance(), &newer);
  world().DestroyImmediate(newer.GetNode());
  EXPECT_EQ(HostRunner::Instance(), nullptr);
}

}  // namespace
}  // namespace keel::test
