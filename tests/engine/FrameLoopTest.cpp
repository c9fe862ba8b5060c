/*
 * Checks the order of work within a frame and what drives it: time and its scale, fixed steps,
 * timers, application events, deferred release and errors thrown by callbacks. Most tests set up
 * probes, hooks or timers in the fixture's world, run frames with Step and then compare what was
 * recorded. A plain Step advances 0.02 s, the same as one fixed step, and the expected frame
 * numbers rest on that. Some tests make worlds of their own to check which one is current and what
 * happens when one ends before the objects tied to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "Recorder.h"
#include "engine/AsyncOperation.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"

namespace keel::test {
namespace {

using ::testing::ElementsAre;

// Counts fixed steps and remembers in which phase order callbacks ran.
class PhaseProbe : public engine::Component {
  KEEL_COMPONENT(PhaseProbe, engine::Component)
 public:
  // Belongs to the test and must outlive the frames that run the probe. When null, the probe still
  // counts its fixed steps but records no order.
  std::vector<std::string>* phases = nullptr;
  int fixedSteps = 0;

 protected:
  void OnFixedStep() override {
    ++fixedSteps;
    if (phases) phases->push_back("fixed");
  }
  void OnUpdate() override {
    if (phases) phases->push_back("update");
  }
  void OnLateUpdate() override {
    if (phases) phases->push_back("late");
  }
};
KEEL_REGISTER_COMPONENT(PhaseProbe, "keel.test.PhaseProbe");

class FrameLoopTest : public EngineTest {};

// Reads a parked text when it is destroyed.
class ParkedReader : public engine::Component {
  KEEL_COMPONENT(ParkedReader, engine::Component)
 public:
  // Weak, so that the reader does not itself keep the text alive and spoil what the test measures.
  std::weak_ptr<std::string> parked;
  std::string* seen = nullptr;

 protected:
  // Leaves `seen` untouched if the text has already gone, so a release that comes too early shows
  // as an empty string.
  void OnDestroy() override {
    if (auto text = parked.lock()) *seen = *text;
  }
};
KEEL_REGISTER_COMPONENT(ParkedReader, "keel.test.ParkedReader");

TEST_F(FrameLoopTest, ParkedObjectsOutliveTheDeferredDestroysOfTheFrameAndGoWithTheWorld) {
  auto text = std::make_shared<std::string>("parked");
  std::weak_ptr<std::string> parked = text;
  std::string seen;
  engine::Node& node = world().CreateNode("reader");
  auto* reader = node.AddComponent<ParkedReader>();
  reader->parked = parked;
  reader->seen = &seen;
  // The destroy is deferred, so the reader's OnDestroy runs inside the Step below, while the world
  // still holds the text.
  world().Destroy(node);
  // The move hands over the only strong reference, so from here the weak pointer tells exactly
  // when the world lets go.
  world().ReleaseAtEndOfFrame(std::move(text));
  EXPECT_FALSE(parked.expired());
  Step();
  EXPECT_EQ(seen, "parked");
  EXPECT_TRUE(parked.expired());

  auto last = std::make_shared<int>(1);
  std::weak_ptr<int> lastParked = last;
  {
    // This world never runs a frame, so its destructor has to release what was parked.
    engine::World other;
    other.ReleaseAtEndOfFrame(std::move(last));
    EXPECT_FALSE(lastParked.expired());
  }
  EXPECT_TRUE(lastParked.expired());
}

TEST_F(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> phases;
  auto* probe = world().CreateNode("probe").AddComponent<PhaseProbe>();
  probe->phases = &phases;
  world().AddFrameHook(engine::FramePhase::Input, [&] { phases.push_back("input"); });
  world().AddFrameHook(engine::FramePhase::AsyncOperations, [&] { phases.push_back("async"); });
  // A delay of 0 fires in the first frame's timer phase, and the timer runs once, so it is missing
  // from the second frame.
  world().Timers().Add(0, [&] { phases.push_back("timer"); });
  world().AddFrameHook(engine::FramePhase::Tweens, [&] { phases.push_back("tweens"); });
  world().AddFrameHook(engine::FramePhase::EndOfFrame, [&] { phases.push_back("end"); });
  Step(2);
  // Frame 1: the probe starts after the fixed steps, so its first fixed step comes in frame 2.
  EXPECT_THAT(phases, ElementsAre("input", "update", "async", "timer", "tweens", "late", "end",  //
                                  "fixed", "input", "update", "async", "tweens", "late", "end"));
}

TEST_F(FrameLoopTest, TimeScaleZeroFreezesScaledTimeAndFixedStepsButNotRealTime) {
  auto* probe = world().CreateNode("probe").AddComponent<PhaseProbe>();
  Step(1);
  world().SetTimeScale(0);
  // One frame at normal scale and five frozen ones give 0.02 s of scaled time but 6 * 0.02 = 0.12
  // s of real time. Frames are counted either way.
  Step(5);
  const engine::Time& t = world().GetTime();
  EXPECT_DOUBLE_EQ(t.time, 0.02);
  EXPECT_DOUBLE_EQ(t.deltaTime, 0);
  EXPECT_NEAR(t.unscaledTime, 0.12, 1e-12);
  EXPECT_NEAR(t.realtimeSinceStartup, 0.12, 1e-12);
  EXPECT_EQ(t.frameCount, 6);
  EXPECT_EQ(probe->fixedSteps, 0)
      << "the probe started in frame 1 after its fixed steps; then time stood still";
}

TEST_F(FrameLoopTest, FixedStepsCatchUpButOnlyToTheCap) {
  auto* probe = world().CreateNode("probe").AddComponent<PhaseProbe>();
  // The probe starts during this frame, after its fixed steps, so the counts below begin at zero.
  Step(1);
  Step(1, 0.1);  // five fixed steps of 0.02
  EXPECT_EQ(probe->fixedSteps, 5);
  // The limit allows 0.25 / 0.02 = 12.5 steps, of which 12 whole ones run instead of the 500 that
  // 10 s would need.
  Step(1, 10.0);  // a long stall: at most 0.25 s of fixed steps
  EXPECT_EQ(probe->fixedSteps, 5 + 12);
}

TEST_F(FrameLoopTest, TimeSinceSceneLoadCountsFromTheMark) {
  Step(10);
  // The mark falls at 0.2 s, so the five frames after it give 0.1 s.
  world().MarkSceneLoaded();
  Step(5);
  EXPECT_NEAR(world().GetTime().TimeSinceSceneLoad(), 0.1, 1e-12);
}

TEST_F(FrameLoopTest, TimersFireAfterTheirDelayRepeatAndCancel) {
  std::vector<std::int64_t> once, thrice, cancelled;
  auto frame = [this] { return world().GetTime().frameCount; };
  // Added before the first frame, this timer has gathered 0.1 s after five frames of 0.02 s.
  world().Timers().Add(0.1, [&] { once.push_back(frame()); });
  // The 3 is the total number of calls: 0.04 s is two frames, so they come in frames 2, 4 and 6
  // and then stop.
  world().Timers().Add(
      0.04, [&] { thrice.push_back(frame()); }, 3);
  engine::TimerHandle doomed = world().Timers().Add(0.04, [&] { cancelled.push_back(frame()); });
  world().Timers().Cancel(doomed);
  EXPECT_FALSE(doomed.IsActive());
  Step(10);
  EXPECT_EQ(once, (std::vector<std::int64_t>{5}));
  EXPECT_EQ(thrice, (std::vector<std::int64_t>{2, 4, 6}));
  EXPECT_TRUE(cancelled.empty());
  // Timers that have run out and the cancelled one no longer count as active.
  EXPECT_EQ(world().Timers().ActiveCount(), 0u);
}

TEST_F(FrameLoopTest, DestroyAllFromInsideATimerStopsTheRest) {
  int fired = 0;
  // All three timers are due in the same frame. The first one clears the list while it is being
  // worked through, so the others must not run, including the repeating one on unscaled time.
  world().Timers().Add(0.02, [&] {
    ++fired;
    world().Timers().DestroyAll();
  });
  world().Timers().Add(0.02, [&] { ++fired; });
  world().Timers().Add(
      0.02, [&] { ++fired; }, 5, true);
  Step(3);
  EXPECT_EQ(fired, 1);
}

TEST_F(FrameLoopTest, GameTimeTimersFreezeWithTheTimeScaleUnscaledOnesDoNot) {
  int scaled = 0, unscaled = 0;
  world().SetTimeScale(0);
  world().Timers().Add(0.04, [&] { ++scaled; });
  // The last argument puts the timer on unscaled time. It is due after two frames, and its count
  // of 1 keeps it from firing again in the remaining three.
  world().Timers().Add(
      0.04, [&] { ++unscaled; }, 1, true);
  Step(5);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(FrameLoopTest, TheBackKeyReadsAsDownDuringTheNextFrameOnly) {
  std::vector<bool> seen;
  auto* r = world().CreateNode("n").AddComponent<Recorder>();
  r->onUpdate = [&](Recorder&) { seen.push_back(world().App().BackKeyDown()); };
  Step(1);
  // Pressed between frames 1 and 2, the key reads as down for the whole of frame 2 and is released
  // by itself before frame 3.
  world().App().PressBackKey();
  Step(2);
  EXPECT_THAT(seen, ElementsAre(false, true, false));
}

TEST_F(FrameLoopTest, LowMemorySubscribersAreCalledUntilTheyUnsubscribe) {
  int calls = 0;
  const int token = world().App().SubscribeLowMemory([&] { ++calls; });
  world().App().RaiseLowMemory();
  world().App().UnsubscribeLowMemory(token);
  world().App().RaiseLowMemory();
  EXPECT_EQ(calls, 1);
}

TEST_F(FrameLoopTest, ALowMemorySubscriberUnsubscribedByAnEarlierOneIsNotCalled) {
  int laterCalls = 0;
  // Declared before the first handler because that handler captures it by reference; its value is
  // filled in by the second subscription, before anything is raised.
  int later = 0;
  // Removes the second handler while the raise is still going through the subscribers, so the
  // raise must notice a removal made during its own run.
  world().App().SubscribeLowMemory([&] { world().App().UnsubscribeLowMemory(later); });
  later = world().App().SubscribeLowMemory([&] { ++laterCalls; });
  world().App().RaiseLowMemory();
  EXPECT_EQ(laterCalls, 0);
}

// Every kind of callback the frame loop or the application calls, armed to throw something that is not
// a standard exception: it is logged and the frame goes on.
struct ThrowingCallback {
  const char* name;
  std::function<void(engine::World&)> arm;
  // The start of the expected message, to which the test adds " failed: unknown exception".
  const char* logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const ThrowingCallback& c, std::ostream* os) {
  *os << c.name;
}

class ThrowingCallbackTest : public EngineTest, public ::testing::WithParamInterface<ThrowingCallback> {};

TEST_P(ThrowingCallbackTest, IsLoggedAndTheFrameGoesOn) {
  int framesEnded = 0;
  // Runs in the last phase of a frame, so a count of 2 shows that neither frame was cut short by
  // the throw.
  world().AddFrameHook(engine::FramePhase::EndOfFrame, [&] { ++framesEnded; });
  // Arming is inside the check because some cases throw at once: the low-memory one raises its
  // event while it is being armed.
  EXPECT_NO_THROW({
    GetParam().arm(world());
    Step(2);
  });
  EXPECT_TRUE(Logged(base::LogLevel::Error, std::string(GetParam().logged) + " failed: unknown exception"));
  EXPECT_EQ(framesEnded, 2);
}

// Each case throws an int, which a handler for std::exception alone would not catch. The lambda at
// the end turns the name into part of the test's name, so names must be unique and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    FrameLoop, ThrowingCallbackTest,
    ::testing::Values(ThrowingCallback{"FrameHook",
                                       [](engine::World& w) {
                                         w.AddFrameHook(engine::FramePhase::Input, [] { throw 1; });
                                       },
                                       "Frame hook"},
                      ThrowingCallback{"Timer", [](engine::World& w) { w.Timers().Add(0, [] { throw 1; }); },
                                       "Timer callback"},
                      ThrowingCallback{"Completion",
                                       [](engine::World&) {
                                         auto operation = std::make_shared<engine::AsyncOperation>();
                                         operation->OnCompleted([](engine::AsyncOperation&) { throw 1; });
                                         operation->Finish();
                                       },
                                       "Completion callback of an asynchronous operation"},
                      ThrowingCallback{"SceneNotification",
                                       [](engine::World& w) {
                                         w.SceneLoader().Register("empty", nullptr);
                                         // The handler is subscribed before the load starts, and
                                         // the load must complete within the two frames that the
                                         // test runs.
                                         w.SceneLoader().OnSceneLoaded(
                                             [](engine::Scene&, engine::SceneLoadMode) { throw 1; });
                                         (void)w.SceneLoader().LoadAsync("empty");
                                       },
                                       "A scene notification handler"},
                      ThrowingCallback{"LowMemory",
                                       [](engine::World& w) {
                                         w.App().SubscribeLowMemory([] { throw 1; });
                                         w.App().RaiseLowMemory();
                                       },
                                       "Low-memory handler"},
                      ThrowingCallback{"ComponentCallback",
                                       [](engine::World& w) {
                                         w.CreateNode("thrower").AddComponent<Recorder>()->onUpdate =
                                             [](Recorder&) { throw 1; };
                                       },
                                       "Recorder.OnUpdate of node 'thrower'"}),
    [](const ::testing::TestParamInfo<ThrowingCallback>& info) { return std::string(info.param.name); });

TEST_F(FrameLoopTest, TheCurrentWorldIsTheNewestLiveOneWhicheverGoesFirst) {
  auto older = std::make_unique<engine::World>();
  auto newer = std::make_unique<engine::World>();
  // The older world goes first, so its destructor must leave the newer one as current. When that
  // goes as well, the fixture's world, which was made before both, becomes current again.
  older.reset();
  EXPECT_EQ(engine::World::CurrentOrNull(), newer.get());
  newer.reset();
  EXPECT_EQ(engine::World::CurrentOrNull(), &world());
}

TEST_F(FrameLoopTest, TheWallClockCanBeFixedAndShifted) {
  engine::Clock& clock = world().WallClock();
  // Once set, the clock stands still until it is moved, so the two separate reads compared below
  // give an exact difference.
  clock.SetUnixSeconds(1'700'000'000);
  EXPECT_EQ(clock.UtcNowTicks(),
            engine::Clock::kUnixEpochTicks + 1'700'000'000LL * engine::Clock::kTicksPerSecond);
  // Advance takes ticks while the setters take seconds. The one second added here accounts for the
  // final 1'700'000'001, and the local offset must not change the UTC value.
  clock.Advance(engine::Clock::kTicksPerSecond);
  clock.SetLocalOffsetSeconds(3600);
  EXPECT_EQ(clock.LocalNowTicks() - clock.UtcNowTicks(), 3600 * engine::Clock::kTicksPerSecond);
  EXPECT_EQ((clock.UtcNowTicks() - engine::Clock::kUnixEpochTicks) / engine::Clock::kTicksPerSecond,
            1'700'000'001);
}

}  // namespace
}  // namespace keel::test

namespace keel::test {
namespace {

class LooseOperation : public engine::AsyncOperation {};

TEST_F(FrameLoopTest, AnOperationThatOutlivesItsWorldFinishesHarmlessly) {
  std::shared_ptr<LooseOperation> operation;
  {
    // The operation is created without naming a world and belongs to the one that is current at
    // that moment, here the short-lived one.
    engine::World shortLived;
    operation = std::make_shared<LooseOperation>();
  }
  // With its world gone, finishing logs an error and leaves the operation not done, instead of
  // passing it to the fixture's world.
  operation->Finish();
  EXPECT_FALSE(operation->IsDone());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "finished after its world was destroyed"));
  Step();  // the remaining world never sees it
  EXPECT_FALSE(operation->IsDone());
}

}  // namespace
}  // namespace keel::test
