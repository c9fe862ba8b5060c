/*
 * Pins down when routines resume, in frames, and what ends them. A Recorder component hosts the
 * routines, Step advances the world, and small coroutines write frame numbers or names into
 * vectors owned by the test. The table covers each kind of wait by itself; the later tests cover
 * nesting, stopping, exceptions and asynchronous operations. Routines run on the thread of the
 * test, so the vectors need no locking.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "Recorder.h"
#include "engine/AsyncOperation.h"
#include "engine/Node.h"
#include "engine/RoutineScheduler.h"

namespace keel::test {
namespace {

using ::testing::ElementsAre;

// Frame numbers at which a routine passed its marks; frame 0 is before the first Step.
using Marks = std::vector<std::int64_t>;

std::int64_t Frame() {
  return engine::World::Current().GetTime().frameCount;
}

// Leaves two marks if the wait ends and only one if it never does. The body is taken by value
// because the coroutine outlives the call that made it; the marks are a plain pointer and must
// outlive the routine.
engine::Routine MarkAround(Marks* marks, std::function<engine::Routine(Marks*)> body) {
  marks->push_back(Frame());
  co_await body(marks);
  marks->push_back(Frame());
}

// The time scale is set before the routine starts. An expected list with a single mark means the
// routine is still waiting after all the steps.
struct WaitCase {
  const char* name;
  std::function<engine::Routine(Marks*)> wait;
  double timeScale;
  Marks expected;  // frame at start, frame at resume
};

// The unused marks argument keeps the signature of the wait functions alike, so those without a
// further argument can go into the tables directly.
engine::Routine AwaitSeconds(Marks*, double s) {
  co_await engine::WaitSeconds(s);
}
engine::Routine AwaitRealSeconds(Marks*, double s) {
  co_await engine::WaitRealSeconds(s);
}
// With n at 0 the loop never suspends and the routine finishes inside the call that started it.
engine::Routine AwaitFrames(Marks*, int n) {
  for (int i = 0; i < n; ++i) co_await engine::NextFrame();
}
engine::Routine AwaitEndOfFrame(Marks*) {
  co_await engine::EndOfFrame();
}
engine::Routine AwaitFixedStep(Marks*) {
  co_await engine::NextFixedStep();
}
engine::Routine AwaitHeldCondition(Marks*) {
  co_await engine::WaitUntil{[] { return true; }};
}
engine::Routine AwaitFrameCondition(Marks*) {
  co_await engine::WaitUntil{[] { return Frame() >= 3; }};
}

void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name;
}

class RoutineWaitTest : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  world().SetTimeScale(c.timeScale);
  engine::Node& node = world().CreateNode("host");
  auto* host = node.AddComponent<Recorder>();
  Marks marks;
  host->StartRoutine(MarkAround(&marks, c.wait));
  // Ten frames are just enough for the slowest case, the half speed wait that ends in frame 10.
  Step(10);
  EXPECT_EQ(marks, c.expected);
}

// The numbers fit a frame of 0.02 seconds: 0.1 seconds take 5 frames, or 10 at half speed. At time
// scale 0 game time and fixed steps stand still, so those waits never end, while real seconds
// still pass. Zero seconds costs a frame, but a condition that already holds does not suspend at
// all.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"next_frame", [](Marks* m) { return AwaitFrames(m, 1); }, 1, {0, 1}},
        WaitCase{"three_frames", [](Marks* m) { return AwaitFrames(m, 3); }, 1, {0, 3}},
        WaitCase{"game_seconds", [](Marks* m) { return AwaitSeconds(m, 0.1); }, 1, {0, 5}},
        WaitCase{"game_seconds_half_speed", [](Marks* m) { return AwaitSeconds(m, 0.1); }, 0.5, {0, 10}},
        WaitCase{"game_seconds_frozen", [](Marks* m) { return AwaitSeconds(m, 0.1); }, 0, {0}},
        WaitCase{"zero_seconds_waits_a_frame", [](Marks* m) { return AwaitSeconds(m, 0); }, 1, {0, 1}},
        WaitCase{
            "real_seconds_ignore_time_scale", [](Marks* m) { return AwaitRealSeconds(m, 0.1); }, 0, {0, 5}},
        WaitCase{"end_of_frame", AwaitEndOfFrame, 1, {0, 1}},
        WaitCase{"fixed_step", AwaitFixedStep, 1, {0, 1}},
        WaitCase{"fixed_step_frozen", AwaitFixedStep, 0, {0}},
        WaitCase{"held_condition_passes_at_once", AwaitHeldCondition, 1, {0, 0}},
        WaitCase{"condition", AwaitFrameCondition, 1, {0, 3}}),
    [](const auto& info) { return info.param.name; });

class RoutineTest : public EngineTest {
 protected:
  engine::Node& node = world().CreateNode("host");
  Recorder* host = node.AddComponent<Recorder>();
};

// The name is a copy held in the coroutine, so it stays valid after the caller's temporary is
// gone.
engine::Routine Steps(std::vector<std::string>* out, std::string name, int frames) {
  out->push_back(name + ":begin");
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  out->push_back(name + ":end@" + std::to_string(Frame()));
}

// Awaits one child that takes two frames and one that takes none, to show that control returns to
// the parent in the same frame in which the child ends.
engine::Routine Parent(std::vector<std::string>* out) {
  out->push_back("parent:begin");
  co_await Steps(out, "child", 2);
  out->push_back("parent:after@" + std::to_string(Frame()));
  co_await Steps(out, "second", 0);
  out->push_back("parent:end@" + std::to_string(Frame()));
}

// Starting runs parent and child up to the child's first wait before StartRoutine returns. In
// frame 2 the child ends, and the parent goes on through the second child to its own end without
// losing a frame. The scheduler then holds nothing.
TEST_F(RoutineTest, BodyRunsSynchronouslyToItsFirstWaitAndNestedRoutinesRunToTheirEnd) {
  std::vector<std::string> out;
  engine::RoutineHandle handle = host->StartRoutine(Parent(&out));
  EXPECT_THAT(out, ElementsAre("parent:begin", "child:begin"));
  EXPECT_TRUE(handle.IsRunning());
  Step(3);
  EXPECT_THAT(out, ElementsAre("parent:begin", "child:begin", "child:end@2", "parent:after@2", "second:begin",
                               "second:end@2", "parent:end@2"));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(world().Routines().Count(), 0u);
}

// Update comes before the end of the frame, so a wait begun in frame 2 is still served in frame 2.
TEST_F(RoutineTest, EndOfFrameWaitStartedDuringUpdateResumesInTheSameFrame) {
  Marks marks;
  host->onUpdate = [&](Recorder& self) {
    if (Frame() == 2) self.StartRoutine(MarkAround(&marks, AwaitEndOfFrame));
  };
  Step(3);
  EXPECT_EQ(marks, (Marks{2, 2}));
}

// Has no end of its own, so IsRunning turns false only when something stops it.
engine::Routine Forever(int* resumes) {
  for (;;) {
    co_await engine::NextFrame();
    ++*resumes;
  }
}

TEST_F(RoutineTest, StopRulesEndTheRoutines) {
  struct StopCase {
    const char* name;
    std::function<void(engine::RoutineHandle&)> stop;
  };
  const std::vector<StopCase> cases = {
      {"by handle", [this](engine::RoutineHandle& h) { host->StopRoutine(h); }},
      {"all of the component", [this](engine::RoutineHandle&) { host->StopAllRoutines(); }},
      {"disable the component", [this](engine::RoutineHandle&) { host->SetEnabled(false); }},
      {"deactivate the node", [this](engine::RoutineHandle&) { node.SetActive(false); }},
      {"destroy the component", [this](engine::RoutineHandle&) { world().DestroyImmediate(*host); }},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the previous case did: the node may be inactive, the component disabled or gone.
    // The lambdas read host when called, so they see the replacement.
    node.SetActive(true);
    if (!host) host = node.AddComponent<Recorder>();
    host->SetEnabled(true);
    int resumes = 0;
    engine::RoutineHandle handle = host->StartRoutine(Forever(&resumes));
    Step(2);
    EXPECT_EQ(resumes, 2);
    c.stop(handle);
    // The handle must report the end at once, before another frame runs. The two further steps
    // then show that no resume was left queued.
    EXPECT_FALSE(handle.IsRunning());
    Step(2);
    EXPECT_EQ(resumes, 2);
    // The pointer dangles once the component is destroyed, so the node is asked and not the
    // pointer.
    if (!node.GetComponent<Recorder>()) host = nullptr;
  }
}

// Unlike the held condition above, this one is false when first tested, so the routine really has
// to wait. The start frame is captured by value.
engine::Routine AwaitLaterFrame(Marks*) {
  const std::int64_t start = Frame();
  co_await engine::WaitUntil{[start] { return Frame() > start; }};
}

// Two routines wait in the same way and the first is stopped. This catches a scheduler that
// removes the wrong entry, or skips one, when it drops a waiter.
TEST_F(RoutineTest, StoppingAWaitingRoutineLeavesTheOthersOfItsKindWaiting) {
  struct KindCase {
    const char* name;
    std::function<engine::Routine(Marks*)> wait;
  };
  const std::vector<KindCase> cases = {
      {"frame", [](Marks* m) { return AwaitFrames(m, 1); }},
      {"seconds", [](Marks* m) { return AwaitSeconds(m, 0.01); }},
      {"end of frame", AwaitEndOfFrame},
      {"fixed step", AwaitFixedStep},
      {"condition", AwaitLaterFrame},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Marks stopped, kept;
    engine::RoutineHandle first = host->StartRoutine(MarkAround(&stopped, c.wait));
    host->StartRoutine(MarkAround(&kept, c.wait));
    host->StopRoutine(first);
    // One step is enough for each kind here; 0.01 seconds is shorter than a frame.
    Step();
    EXPECT_EQ(stopped.size(), 1u);
    EXPECT_EQ(kept.size(), 2u);
  }
}

// The failure shows as a null handle and a logged error, not as an exception, so callers have to
// check the handle.
TEST_F(RoutineTest, StartingOnAnInactiveNodeFailsWithALoggedError) {
  node.SetActive(false);
  int resumes = 0;
  engine::RoutineHandle handle = host->StartRoutine(Forever(&resumes));
  EXPECT_TRUE(handle.IsNull());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Cannot start a routine on Recorder of node 'host'"));
}

engine::Routine Throws(std::vector<std::string>* out) {
  out->push_back("before");
  co_await engine::NextFrame();
  throw std::runtime_error("boom");
}

// The exception passes through this co_await, so the line after it never runs.
engine::Routine ParentOfThrower(std::vector<std::string>* out) {
  co_await Throws(out);
  out->push_back("parent continued");
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  std::vector<std::string> out;
  int resumes = 0;
  engine::RoutineHandle failing = host->StartRoutine(ParentOfThrower(&out));
  engine::RoutineHandle healthy = host->StartRoutine(Forever(&resumes));
  // The throw comes in the first of these frames. The other routine still gets all three resumes,
  // and the error is logged with the component and node of the host.
  Step(3);
  EXPECT_THAT(out, ElementsAre("before"));
  EXPECT_FALSE(failing.IsRunning());
  EXPECT_TRUE(healthy.IsRunning());
  EXPECT_EQ(resumes, 3);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Routine on Recorder of node 'host' failed: boom"));
}

// The stop arrives while this body is executing, so the coroutine cannot be torn down on the spot.
// It runs on to the next wait and is not resumed from there.
engine::Routine StopsItself(Recorder* host, int* after) {
  co_await engine::NextFrame();
  host->StopAllRoutines();
  co_await engine::NextFrame();
  ++*after;
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  int after = 0;
  engine::RoutineHandle handle = host->StartRoutine(StopsItself(host, &after));
  Step(3);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(after, 0);
}

// Adds nothing; it lets the test decide when the operation finishes.
class ManualOperation : public engine::AsyncOperation {};

// The shared pointer is taken by value, so the coroutine itself keeps the operation alive while it
// waits.
engine::Routine AwaitOperation(std::shared_ptr<ManualOperation> op, Marks* marks) {
  marks->push_back(Frame());
  co_await op;
  marks->push_back(Frame());
}

// Finish is called within frame 2, yet the operation is not done until frame 3, when both the
// callback and the waiting routine run. Code that starts an operation can therefore still add
// callbacks in that frame, however fast the work was.
TEST_F(RoutineTest, AsyncCompletionIsNeverVisibleInTheFrameThatStartedIt) {
  Marks marks;
  std::shared_ptr<ManualOperation> op;
  Marks callbackFrames;
  host->onUpdate = [&](Recorder& self) {
    if (Frame() != 2) return;
    op = std::make_shared<ManualOperation>();
    op->OnCompleted([&](engine::AsyncOperation&) { callbackFrames.push_back(Frame()); });
    self.StartRoutine(AwaitOperation(op, &marks));
    op->Finish();  // finished at once, like a local file read
  };
  Step(2);
  EXPECT_FALSE(op->IsDone());
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(marks, (Marks{2, 3}));
  EXPECT_EQ(callbackFrames, (Marks{3}));
  Marks late;
  op->OnCompleted([&](engine::AsyncOperation&) { late.push_back(Frame()); });
  EXPECT_EQ(late, (Marks{3})) << "a callback added after completion runs at once";
}

}  // namespace
}  // namespace keel::test
