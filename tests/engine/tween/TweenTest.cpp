/*
 * Tests tweens, which change a property of a node, or a plain number, over time in the world's
 * frames. A test starts tweens through the Tweens functions, steps the world and compares the
 * value with the one due after that many frames of 0.02 s, so a linear move from 0 to 10 in 0.1 s
 * gains 2 per frame. Handles, loops, callbacks, sequences, paths and the ease curves are covered
 * in turn. Tests that look at a value midway choose their ease, since the default is not linear.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::TweenHandle;
using engine::Vector2;
using engine::Vector3;
namespace Tweens = engine::Tweens;

class TweenTest : public keel::test::EngineTest {
 protected:
  // Makes the node on first use and returns the same one afterwards. The pointer is not reset when
  // a test destroys the node, so neither node() nor transform() may be called after that.
  engine::Node& node() {
    if (!node_) node_ = &world().CreateRectNode("node");
    return *node_;
  }
  engine::Transform& transform() { return node().GetTransform(); }
  engine::TweenRunner& runner() { return engine::TweenRunner::Of(world()); }

 private:
  engine::Node* node_ = nullptr;
};

// --- end values at exact frames -------------------------------------------------------------------

struct PropertyCase {
  std::string name;
  // Starts a 0.1 s tween on the node and says where it ends.
  std::function<TweenHandle(engine::Node&)> start;
  // Reads back the one component of the property that the case compares.
  std::function<float(engine::Node&)> read;
  float end;
};

void PrintTo(const PropertyCase& c, std::ostream* os) {
  *os << c.name;
}

class TweenPropertyTest : public TweenTest, public ::testing::WithParamInterface<PropertyCase> {};

// OutBack overshoots and comes back, so a tween that stopped a little early or late would miss the
// end value. The comparison is exact on purpose: the last frame must set the end itself, not a
// rounded blend.
TEST_P(TweenPropertyTest, ReachesItsEndExactlyAfterItsDurationAndNotBefore) {
  const PropertyCase& c = GetParam();
  bool completed = false;
  // No case ends at -1, so this start value cannot pass for a result if the callback does not run.
  float seenAtCompletion = -1;
  c.start(node()).SetEase(engine::Ease::OutBack).OnComplete([&] {
    completed = true;
    // Read inside the callback to show that the end value is already in place when completion is
    // reported.
    seenAtCompletion = c.read(node());
  });
  Step(4);  // 0.08 s of 0.1 s
  EXPECT_FALSE(completed);
  EXPECT_NE(c.read(node()), c.end);
  Step(1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(seenAtCompletion, c.end);
  EXPECT_EQ(c.read(node()), c.end);
}

// Ends such as 7.1 and 0.3 have no exact binary form, which makes a rounding error in the last
// frame visible. The fade cases add their component in `start`, so `read` works only after the
// tween was made.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenPropertyTest,
    ::testing::Values(
        PropertyCase{"Move",
                     [](engine::Node& n) {
                       return Tweens::Move(n.GetTransform(), {0.3f, 7.1f, 0}, 0.1f);
                     },
                     [](engine::Node& n) { return n.GetTransform().Position().y; }, 7.1f},
        PropertyCase{"LocalMove",
                     [](engine::Node& n) {
                       return Tweens::LocalMove(n.GetTransform(), {3.3f, 0, 0}, 0.1f);
                     },
                     [](engine::Node& n) { return n.GetTransform().LocalPosition().x; }, 3.3f},
        PropertyCase{"Scale",
                     [](engine::Node& n) {
                       return Tweens::Scale(n.GetTransform(), {0.7f, 0.7f, 1}, 0.1f);
                     },
                     [](engine::Node& n) { return n.GetTransform().LocalScale().x; }, 0.7f},
        PropertyCase{"AnchorPosX",
                     [](engine::Node& n) { return Tweens::AnchorPosX(*n.GetRect(), -100.3f, 0.1f); },
                     [](engine::Node& n) { return n.GetRect()->AnchoredPosition().x; }, -100.3f},
        PropertyCase{"LocalRotate",
                     [](engine::Node& n) {
                       // The expected 40 has to come back from LocalEulerAngles() without any
                       // rounding.
                       return Tweens::LocalRotate(n.GetTransform(), {0, 0, 40}, 0.1f);
                     },
                     [](engine::Node& n) { return n.GetTransform().LocalEulerAngles().z; }, 40},
        PropertyCase{
            "FadeGraphic",
            [](engine::Node& n) { return Tweens::Fade(*n.AddComponent<engine::Image>(), 0.3f, 0.1f); },
            [](engine::Node& n) { return n.GetComponent<engine::Image>()->GetColor().a; }, 0.3f},
        PropertyCase{
            "FadeGroup",
            [](engine::Node& n) { return Tweens::Fade(*n.AddComponent<engine::CanvasGroup>(), 0.1f, 0.1f); },
            [](engine::Node& n) { return n.GetComponent<engine::CanvasGroup>()->Alpha(); }, 0.1f}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsAfterItsDelay) {
  Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f).SetEase(engine::Ease::Linear).SetDelay(0.1f);
  Step(2);
  transform().SetLocalPosition({5, 0, 0});  // moved during the delay
  Step(3);                                  // 0.06 s: the delay ends, then 0 s of motion
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 5);
  // 0.04 s of 0.1 s, from the new start: 5 + (10 - 5) × 0.4 = 7. Had the start been read when the
  // tween was made, x would be 4.
  Step(2);
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 7);
}

TEST_F(TweenTest, IsFirstAdvancedInTheFrameAfterTheOneThatMadeIt) {
  Step(1);
  // Made between two frames: the value stays at 0 until the next Step().
  Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f).SetEase(engine::Ease::Linear);
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 0);
  Step(1);
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 2);
}

TEST_F(TweenTest, VirtualValuesReachTheCallbackAndEndOnTheEndValue) {
  std::vector<float> values;
  // The callback gets 1.5 after 0.02 s and 2 after 0.04 s. The start value 1 is not reported, and
  // the third frame brings no further call.
  Tweens::Virtual(1, 2, 0.04f, [&](float v) { values.push_back(v); }).SetEase(engine::Ease::Linear);
  Step(3);
  EXPECT_EQ(values, (std::vector<float>{1.5f, 2}));
}

TEST_F(TweenTest, ZeroDurationEndsAtItsFirstAdvance) {
  int completions = 0;
  Tweens::LocalMove(transform(), {4, 0, 0}, 0).OnComplete([&] { ++completions; });
  // The second frame checks that completion is reported once and not again.
  Step(2);
  EXPECT_EQ(transform().LocalPosition().x, 4);
  EXPECT_EQ(completions, 1);
}

// --- loops ----------------------------------------------------------------------------------------

struct LoopCase {
  std::string name;
  engine::LoopType type;
  int loops;
  int frames;  // of 0.02 s; each loop is 0.1 s
  float x;     // the linear move goes from 0 to 10
  bool complete;
};

void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.name;
}

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// Completion is read from the handle, which goes inactive when the last loop ends.
TEST_P(TweenLoopTest, LoopsAsTheirKindSays) {
  const LoopCase& c = GetParam();
  const TweenHandle tween = Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f)
                                .SetEase(engine::Ease::Linear)
                                .SetLoops(c.loops, c.type);
  Step(c.frames);
  EXPECT_NEAR(transform().LocalPosition().x, c.x, 1e-4);
  EXPECT_EQ(!tween.IsActive(), c.complete);
}

// After 7 frames, 0.14 s, the second loop is 0.04 s old: Restart stands at 4, and Yoyo, on its way
// back, at 10 - 4 = 6. Incremental adds 10 per loop and ends at 30. A count of -1 repeats without
// end: 51 frames are ten loops and one frame, so x is 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLoopTest,
    ::testing::Values(LoopCase{"RestartMidSecondLoop", engine::LoopType::Restart, 2, 7, 4, false},
                      LoopCase{"RestartEnd", engine::LoopType::Restart, 2, 10, 10, true},
                      LoopCase{"YoyoOnTheWayBack", engine::LoopType::Yoyo, 2, 7, 6, false},
                      LoopCase{"YoyoEndsAtTheStart", engine::LoopType::Yoyo, 2, 10, 0, true},
                      LoopCase{"IncrementalEnd", engine::LoopType::Incremental, 3, 15, 30, true},
                      LoopCase{"EndlessNeverCompletes", engine::LoopType::Restart, -1, 51, 2, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
  transform().SetLocalEulerAngles({0, 0, 350});
  Tweens::LocalRotate(transform(), {0, 0, 10}, 0.1f).SetEase(engine::Ease::Linear);
  // From 350 to 10 the short way is 20 degrees forward. After 0.06 s, 60 percent of it, the angle
  // is 350 + 12 = 362, read back as 2; the long way would give 146.
  Step(3);
  EXPECT_NEAR(transform().LocalEulerAngles().z, 2, 1e-3);
}

// --- kills, pauses and handles --------------------------------------------------------------------

TEST_F(TweenTest, KillLeavesTheValueWhereItIsWithoutCompleting) {
  int completions = 0;
  TweenHandle tween = Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f).SetEase(engine::Ease::Linear);
  tween.OnComplete([&] { ++completions; });
  Step(2);
  tween.Kill();
  // Long enough for the tween to have finished, had it not been killed.
  Step(10);
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 4);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
  engine::Node& other = world().CreateNode("other");
  Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f);
  Tweens::Scale(transform(), {2, 2, 2}, 0.1f);
  const TweenHandle kept = Tweens::LocalMove(other.GetTransform(), {10, 0, 0}, 0.1f);
  // Kill returns how many tweens it ended: the move and the scale of this transform. The other
  // node's move is the one left in the runner.
  EXPECT_EQ(Tweens::Kill(transform()), 2);
  EXPECT_TRUE(kept.IsActive());
  EXPECT_EQ(runner().ActiveCount(), 1u);
}

// A handle that outlives its tween must not act on a later tween stored in the same place.
TEST_F(TweenTest, AHandleOfACompletedTweenNeverReachesTheTweenThatReusesItsSlot) {
  TweenHandle old = Tweens::LocalMove(transform(), {1, 0, 0}, 0.02f);
  Step(1);
  ASSERT_FALSE(old.IsActive());
  const TweenHandle reuse = Tweens::Scale(transform(), {2, 2, 2}, 0.1f);
  // All three calls must do nothing. IsPlaying() then shows that the new tween was neither killed
  // nor paused.
  old.Kill();
  old.Pause();
  old.SetLoops(-1);
  EXPECT_TRUE(reuse.IsPlaying());
  EXPECT_FALSE(old == reuse);
}

TEST_F(TweenTest, IsInactiveInsideItsOwnCompletionCallback) {
  TweenHandle tween;
  // Starts as true so that the test also fails if the callback does not run. `tween` is assigned
  // before the first Step(), so the callback sees the finished handle.
  bool activeInside = true;
  tween =
      Tweens::LocalMove(transform(), {1, 0, 0}, 0.02f).OnComplete([&] { activeInside = tween.IsActive(); });
  Step(1);
  EXPECT_FALSE(activeInside);
}

TEST_F(TweenTest, KillingItselfInItsUpdateCallbackIsSafe) {
  TweenHandle tween;
  int completions = 0;
  tween = Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f).SetEase(engine::Ease::Linear);
  // The value is written before the update callback runs, so the first frame's 2 remains, and the
  // kill keeps the completion callback from running.
  tween.OnUpdate([&] { tween.Kill(); }).OnComplete([&] { ++completions; });
  Step(3);
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 2);
  EXPECT_EQ(completions, 0);
}

// Holds for a tween made while the runner is in the middle of a frame: it is not advanced in that
// same frame.
TEST_F(TweenTest, ATweenMadeInACallbackStartsInTheNextFrame) {
  engine::Node& other = world().CreateNode("other");
  Tweens::LocalMove(transform(), {1, 0, 0}, 0.02f).OnComplete([&] {
    Tweens::LocalMove(other.GetTransform(), {10, 0, 0}, 0.1f).SetEase(engine::Ease::Linear);
  });
  Step(1);
  EXPECT_FLOAT_EQ(other.GetTransform().LocalPosition().x, 0);
  Step(1);
  EXPECT_FLOAT_EQ(other.GetTransform().LocalPosition().x, 2);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  int completions = 0;
  const TweenHandle tween =
      Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f).OnComplete([&] { ++completions; });
  Step(1);
  // Later steps must neither write to the destroyed transform nor log an error. The handle can
  // still be asked for its state.
  world().DestroyImmediate(node());
  Step(10);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(TweenTest, PausedTweensHoldTheirTimeUntilResumed) {
  TweenHandle tween = Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f).SetEase(engine::Ease::Linear);
  const TweenHandle other = Tweens::Scale(transform(), {2, 2, 2}, 0.1f);
  Step(1);
  Tweens::PauseAll();
  // 0.1 s, in which both tweens would have finished if time still counted for them.
  Step(5);
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 2);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(other.IsPlaying());
  // Resumes this tween alone, from the 0.02 s it had used up, so one more frame brings it to 4.
  tween.Play();
  Step(1);
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 4);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheOthersRun) {
  int completions = 0;
  // Both tweens complete in the same frame. The exception must stop neither the frame nor the
  // second tween's callback.
  Tweens::LocalMove(transform(), {1, 0, 0}, 0.02f).OnComplete([] { throw std::runtime_error("boom"); });
  Tweens::Scale(transform(), {2, 2, 2}, 0.02f).OnComplete([&] { ++completions; });
  Step(1);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "boom"));
  EXPECT_EQ(completions, 1);
}

// --- sequences ------------------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlaysItsPartsAfterIntervalsAndJoinsThemAtExactFrames) {
  int completions = 0;
  TweenHandle sequence = Tweens::Sequence();
  // Append places a part after what is there, and Join starts one together with the last appended
  // part. The interval fills 0 to 0.04 s, the first move 0.04 to 0.14, the scale 0.04 to 0.08 and
  // the second move 0.14 to 0.18, hence the duration of 0.18.
  sequence.AppendInterval(0.04f)
      .Append(Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f).SetEase(engine::Ease::Linear))
      .Join(Tweens::Scale(transform(), {3, 3, 3}, 0.04f).SetEase(engine::Ease::Linear))
      .Append(Tweens::LocalMove(transform(), {0, 0, 0}, 0.04f).SetEase(engine::Ease::Linear))
      .OnComplete([&] { ++completions; });
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.18f);
  Step(2);  // the interval
  EXPECT_NEAR(transform().LocalPosition().x, 0, 1e-4);
  Step(2);  // 0.04 s into the move; the joined scale ends
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 4);
  EXPECT_EQ(transform().LocalScale().x, 3);
  Step(3);  // the first move ended at 10
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 10);
  Step(1);  // the second move read its start value 10 when it started
  EXPECT_FLOAT_EQ(transform().LocalPosition().x, 5);
  EXPECT_EQ(completions, 0);
  Step(1);
  EXPECT_EQ(transform().LocalPosition().x, 0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, LoopingSequenceRestartsFromItsPartsStartValues) {
  auto& image = *node().AddComponent<engine::Image>();
  TweenHandle sequence = Tweens::Sequence();
  // Alpha goes 1, 0, 1 within one loop of 0.08 s, so it is 0.5 after one frame, 1 after four and
  // 0.5 again one frame into the second loop.
  sequence.Append(Tweens::Fade(image, 0, 0.04f).SetEase(engine::Ease::Linear))
      .Append(Tweens::Fade(image, 1, 0.04f).SetEase(engine::Ease::Linear))
      .SetLoops(-1);
  Step(1);
  EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);
  Step(3);
  EXPECT_FLOAT_EQ(image.GetColor().a, 1);
  Step(1);  // into the second loop
  EXPECT_FLOAT_EQ(image.GetColor().a, 0.5f);
  EXPECT_TRUE(sequence.IsActive());
}

TEST_F(TweenTest, KillingASequenceKillsItsParts) {
  TweenHandle part = Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f);
  // Once appended, the part lives and ends with the sequence, though its own handle can still be
  // asked.
  TweenHandle sequence = Tweens::Sequence().Append(part);
  Step(1);
  sequence.Kill();
  EXPECT_FALSE(part.IsActive());
  EXPECT_EQ(runner().ActiveCount(), 0u);
}

TEST_F(TweenTest, RefusesPartsThatCannotJoinASequence) {
  TweenHandle running = Tweens::LocalMove(transform(), {10, 0, 0}, 0.1f);
  Step(1);
  TweenHandle sequence = Tweens::Sequence();
  // A tween that already ran, an empty handle and the sequence itself: each is refused with one
  // logged error, and the chain goes on. No part is added, so the duration stays 0.
  sequence.Append(running).Append(TweenHandle()).Append(sequence);
  EXPECT_EQ(log().Count(base::LogLevel::Error), 3u);
  EXPECT_FLOAT_EQ(sequence.Duration(), 0);
}

// --- paths and eases ------------------------------------------------------------------------------

TEST_F(TweenTest, PathPassesItsWaypointsAndEndsOnTheLast) {
  const std::vector<Vector3> waypoints{{10, 0, 0}, {10, 10, 0}, {0, 10, 5}};
  Tweens::Path(transform(), waypoints, 0.3f).SetEase(engine::Ease::Linear);
  // Larger than any distance on this path, so the first frame replaces it.
  float nearest = 1e9f;
  for (int i = 0; i < 15; ++i) {
    Step(1);
    // A frame need not land on the middle waypoint, so the closest distance over all 15 frames is
    // kept, and coming within 1 unit counts as passing it. The last waypoint has to be met
    // exactly.
    nearest = std::min(nearest, (transform().Position() - waypoints[1]).Magnitude());
  }
  EXPECT_LT(nearest, 1.0f);
  EXPECT_EQ(transform().Position(), waypoints.back());
}

class EaseTest : public ::testing::TestWithParam<int> {};

// Progress outside 0 to 1 is clamped, so -2 gives 0 and 3 gives 1. The check at 0.999 catches a
// curve that jumps to 1 only at the very end.
TEST_P(EaseTest, StartsAtZeroAndEndsAtOneExactly) {
  const auto ease = static_cast<engine::Ease>(GetParam());
  EXPECT_EQ(engine::EaseValue(ease, 0), 0);
  EXPECT_EQ(engine::EaseValue(ease, 1), 1);
  EXPECT_EQ(engine::EaseValue(ease, -2), 0);
  EXPECT_EQ(engine::EaseValue(ease, 3), 1);
  EXPECT_NEAR(engine::EaseValue(ease, 0.999f), 1, 0.05);
}

// Range leaves out its upper bound, so this covers the ease values 0 to 31. An ease added after
// them needs a larger bound.
INSTANTIATE_TEST_SUITE_P(All, EaseTest, ::testing::Range(0, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Ease" + std::to_string(info.param);
                         });

// Unset gives 0.75, as a quadratic ease-out does: 1 - 0.5 × 0.5. InCubic gives 0.5 × 0.5 × 0.5 =
// 0.125, and OutBack is above 1 at 0.7 because it overshoots.
TEST(EaseValues, MatchTheirCurvesHalfway) {
  EXPECT_FLOAT_EQ(engine::EaseValue(engine::Ease::Linear, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(engine::EaseValue(engine::Ease::Unset, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::EaseValue(engine::Ease::InCubic, 0.5f), 0.125f);
  EXPECT_GT(engine::EaseValue(engine::Ease::OutBack, 0.7f), 1);
}

}  // namespace
