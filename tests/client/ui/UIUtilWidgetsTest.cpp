/*
 * Checks the UIUtil helpers that find a widget by a path below a root transform and then read, set
 * or play something on it. The fixture builds a canvas with a toggle, a slider and a skeleton, and
 * the tests pass the canvas transform as the root. Besides the successful calls, the tests pin
 * what happens when the transform, the path, the component or the skeleton's state is missing: a
 * neutral value, an error line, or nothing at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/MoveCom.h"
#include "client/ui/PlayActionCom.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/assets/AssetStore.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace keel::test {
namespace {

// The node names double as the paths used in the tests: "check" for the toggle, "bar" for the
// slider and "hero" for the skeleton. The world owns the components; the fixture just keeps
// pointers to them.
class UIUtilWidgetsTest : public ClientTest {
 protected:
  UIUtilWidgetsTest() {
    engine::Node& canvas = world().CreateRectNode("Canvas");
    toggle = world().CreateRectNode("check", &canvas).AddComponent<engine::Toggle>();
    slider = world().CreateRectNode("bar", &canvas).AddComponent<engine::Slider>();
    skeleton = world().CreateNode("hero", &canvas).AddComponent<engine::SkeletonAnimation>();
    root = &canvas.GetTransform();
  }
  // Kept out of the constructor because two tests first call UIUtil while the skeleton has no
  // animation state, and call this afterwards to give it one.
  void SetUpSkeleton() {
    skeleton->skeletonDataAsset = engine::AdoptAsset(std::make_unique<engine::SkeletonData>(base::Bytes{1}));
    skeleton->Initialize(true);
  }
  engine::Transform* root = nullptr;
  engine::Toggle* toggle = nullptr;
  engine::Slider* slider = nullptr;
  engine::SkeletonAnimation* skeleton = nullptr;
};

TEST_F(UIUtilWidgetsTest, WidgetValuesOrTheirNeutralAnswer) {
  // Starting from false means that the true read back below must come from SetToggleValue.
  toggle->SetIsOnWithoutNotify(false);
  UIUtil::SetToggleValue(root, true, "check");
  EXPECT_TRUE(UIUtil::GetToggleValue(root, "check"));
  UIUtil::SetSliderValue(root, 0.75f, "bar");
  EXPECT_FLOAT_EQ(UIUtil::GetSliderValue(root, "bar"), 0.75f);
  std::vector<float> changes;
  // Registered after the slider was set to 0.75, so the list is expected to hold just the 0.5 set
  // next.
  UIUtil::SetSliderOnChanger(
      root, [&](float v) { changes.push_back(v); }, "bar");
  slider->SetValue(0.5f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f}));
  EXPECT_EQ(ErrorCount(), 0u);

  // Three lookups that fail in different ways: "bar" exists but has no toggle, "nowhere" does not
  // exist, and the last root is null. Each gives false or 0 and adds one error, hence the count of
  // 3.
  EXPECT_FALSE(UIUtil::GetToggleValue(root, "bar"));
  EXPECT_EQ(UIUtil::GetSliderValue(root, "nowhere"), 0.0f);
  EXPECT_FALSE(UIUtil::GetToggleValue(nullptr, ""));
  EXPECT_EQ(ErrorCount(), 3u);
}

TEST_F(UIUtilWidgetsTest, MoveToHandsItsCallbackToTheMover) {
  engine::Node& node = world().CreateRectNode("mover", &root->GetNode());
  // The large Smooth is there so that the node arrives within the three frames stepped below.
  node.AddComponent<MoveCom>()->Smooth = 1000;
  int arrived = 0;
  UIUtil::MoveTo(
      root, 30, 40, 0, [&](int, engine::Transform*) { ++arrived; }, "mover");
  Step(3);
  // Exactly one arrival: the callback must not fire again in the remaining frames.
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(node.GetTransform().LocalPosition(), (engine::Vector3{30, 40, 0}));
}

TEST_F(UIUtilWidgetsTest, SkeletonHandlersNeedAState) {
  int completes = 0;
  std::vector<std::string> events;
  UIUtil::SetSkeletonEven(
      root, [&] { ++completes; }, nullptr, "hero");  // no state yet: nothing
  SetUpSkeleton();
  UIUtil::SetSkeletonEven(
      root, [&] { ++completes; }, [&](const std::string& e) { events.push_back(e); }, "hero");
  UIUtil::SetSkeletonEven(
      root, [&] { completes += 10; }, nullptr, "hero");  // earlier handlers stay
  skeleton->State()->SetAnimation(0, "attack", false);
  // The events are raised by hand on the state, so the result does not depend on how long the
  // animation runs.
  skeleton->State()->RaiseComplete(0);
  engine::SkeletonEvent hit;
  hit.name = "hit";
  skeleton->State()->RaiseEvent(0, hit);
  // The two handlers added after SetUpSkeleton give 1 + 10 = 11. Had the one passed before there
  // was a state been kept, the sum would be 12; had the last call replaced the earlier handler, it
  // would be 10.
  EXPECT_EQ(completes, 11);
  EXPECT_EQ(events, (std::vector<std::string>{"hit"}));
}

TEST_F(UIUtilWidgetsTest, SkeletonTrackWindowAndTimeScale) {
  // The skeleton has no state here, so there is no track to change and the call must log instead
  // of failing.
  UIUtil::SetSkeletonAnimStartAndEnd(root, 0.5f, 1.5f, "hero");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIUtil.SetSkeletonAnimStartAndEnd no animation on track 0"));
  SetUpSkeleton();
  engine::TrackEntry* entry = skeleton->State()->SetAnimation(0, "idle", true);
  UIUtil::SetSkeletonAnimStartAndEnd(root, 0.5f, 1.5f, "hero");
  // The entry is read before ResetSkeleton runs; that call empties track 0, so the pointer is not
  // used after it.
  EXPECT_EQ(entry->animationStart, 0.5f);
  EXPECT_EQ(entry->animationEnd, 1.5f);
  EXPECT_EQ(skeleton->timeScale, 1.0f);
  UIUtil::SetSkeletonAnimTimeScale(root, 2, "hero");
  EXPECT_EQ(skeleton->timeScale, 2.0f);
  UIUtil::ResetSkeleton(root, "hero");
  EXPECT_EQ(skeleton->State()->GetCurrent(0), nullptr);
}

TEST_F(UIUtilWidgetsTest, PlayActionsReachThePlayerAtThePathOrLogWhatIsMissing) {
  engine::Node& actor = world().CreateRectNode("actor", &root->GetNode());
  auto* clips = actor.AddComponent<engine::LegacyAnimation>();
  clips->SetDefaultClip("idle");
  clips->AddClip("jump");
  auto* animator = actor.AddComponent<engine::Animator>();
  actor.AddComponent<PlayActionCom>();
  // This node has a PlayActionCom but neither an animator nor clips, which separates "no player at
  // the path" from "a player with nothing to play on".
  world().CreateRectNode("mute", &root->GetNode()).AddComponent<PlayActionCom>();

  using Play = void (*)(engine::Transform*, const std::string&, const std::string&);
  struct Case {
    const char* what;
    Play play;
    engine::Transform* tf;
    const char* name;
    const char* path;
    const char* line;  // the one error it writes, or null
  };
  // The first two rows succeed. The others fail one stage later each time: no root, no node at the
  // path, no PlayActionCom on the node, no animator beside it. The expected lines are matched with
  // their odd punctuation and trailing newline.
  const std::vector<Case> cases = {
      {"a clip", &UIUtil::PlayAnimation, root, "jump", "actor", nullptr},
      {"a state", &UIUtil::PlayAnimator, root, "open", "actor", nullptr},
      {"missing node", &UIUtil::PlayAnimation, nullptr, "jump", "actor",
       "UIUtil.GetComponent transform is null, Component:PlayActionCom, path:actor \n"},
      {"missing path", &UIUtil::PlayAnimator, root, "open", "nowhere",
       "UIUtil.FindTransform tf is null, root = Canvas path = \"nowhere\" \n"},
      {"missing component", &UIUtil::PlayAnimator, root, "open", "check",
       "Component 《 PlayActionCom 》 is not find, tf path = Canvas/check\n"},
      {"a player without an animator", &UIUtil::PlayAnimator, root, "open", "mute",
       "Animator not exist！！！"},
  };
  for (const Case& c : cases) {
    c.play(c.tf, c.name, c.path);
    // The count is exact, so a failed lookup may not cause a second error further on.
    EXPECT_EQ(ErrorCount(), c.line ? 1u : 0u) << c.what;
    if (c.line) {
      EXPECT_TRUE(Logged(base::LogLevel::Error, c.line)) << c.what;
    }
    // Cleared after each row so that the next count starts from zero.
    log().Clear();
  }
  EXPECT_EQ(clips->Playing(), "jump");
  // "jump" is asked for twice in the table, once with a null transform, and "open" four times,
  // three of them failing. A count of 1 for each shows that the failing rows did not reach the
  // actor.
  EXPECT_EQ(clips->PlayCount(), 1) << "only the found call played";
  EXPECT_EQ(animator->CurrentState(), "open");
  EXPECT_EQ(animator->PlayCount(), 1);
  UIUtil::PlayAnimation(root, "", "actor");
  EXPECT_EQ(clips->Playing(), "idle") << "an empty name plays the default clip";
}

}  // namespace
}  // namespace keel::test
