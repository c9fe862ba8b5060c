/*
 * Checks the small base parts that UI components build on: callback holders, timing and text
 * parts, a move between two transforms, and the enter and exit animation base. Most parts here are
 * plain objects, so the test calls their life-cycle methods itself and uses Step only where time
 * has to pass. BaseCom and the animation sit on nodes, where the engine raises their enabling.
 * Callbacks write into a list, so that their order can be compared as well as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/BaseCom.h"
#include "client/ui/BehaviourParam.h"
#include "client/ui/ComBase.h"
#include "client/ui/InOutAnim.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using ComponentBasesTest = ClientTest;

TEST_F(ComponentBasesTest, BaseComRaisesItsCallbacksInOrderEachWhenSet) {
  auto* com = world().CreateNode("timer").AddComponent<BaseCom>();
  EXPECT_EQ(com->id, 0);
  EXPECT_FALSE(com->valid);
  EXPECT_FALSE(com->use_enable);
  EXPECT_TRUE(com->use_disable);
  com->CallBack();  // none set

  std::vector<std::string> calls;
  com->id = 7;
  com->NullBack = [&] { calls.push_back("null"); };
  com->IBack = [&](int id) { calls.push_back("id " + std::to_string(id)); };
  com->ITBack = [&](int id, engine::Transform* t) {
    calls.push_back("it " + std::to_string(id) + " " + t->GetNode().Name());
  };
  com->CallBack();
  EXPECT_EQ(calls, (std::vector<std::string>{"null", "id 7", "it 7 timer"}));
}

// The second callback destroys the node that owns com while CallBack is still running. The third
// one must still be called, with null instead of a dangling transform. As seen starts out
// non-null, a null at the end proves that the call was made.
TEST_F(ComponentBasesTest, ACallbackThatDestroysTheNodeLeavesTheLastOneWithoutATransform) {
  engine::Node& node = world().CreateNode("timer");
  auto* com = node.AddComponent<BaseCom>();
  engine::Transform* seen = &node.GetTransform();
  com->IBack = [&](int) { world().DestroyImmediate(node); };
  com->ITBack = [&](int, engine::Transform* t) { seen = t; };
  com->CallBack();
  EXPECT_EQ(seen, nullptr);
}

TEST_F(ComponentBasesTest, TimeComBaseHandsTheDurationFirst) {
  TimeComBase part;
  std::vector<std::string> calls;
  part.id = 3;
  part.duration_time = 1.5f;
  part.duration_action = [&](float d) { calls.push_back("duration " + std::to_string(d)); };
  part.null_action = [&] { calls.push_back("null"); };
  part.id_action = [&](int id) { calls.push_back("id " + std::to_string(id)); };
  part.Callback();
  EXPECT_EQ(calls, (std::vector<std::string>{"duration 1.500000", "null", "id 3"}));
}

TEST_F(ComponentBasesTest, TimeComBaseStartsTimingOnEnableOnlyWithAuto) {
  // Moves the clock to 5 × 0.02 = 0.1 s, so that a start time taken from it differs from both zero
  // and the 0.5 set below.
  Step(5);
  TimeComBase part;
  part.start_time = 0.5f;
  part.duration_time = 2;
  part.OnEnable();
  EXPECT_FALSE(part.valid);
  EXPECT_EQ(part.start_time, 0.5f);
  EXPECT_EQ(part.duration_time, 2);
  // With auto_ on, enabling marks the part valid, takes the current time as its start and clears
  // the duration. Without it, the values set by the owner stayed as they were.
  part.auto_ = true;
  part.OnEnable();
  EXPECT_TRUE(part.valid);
  EXPECT_FLOAT_EQ(part.start_time, 0.1f);
  EXPECT_EQ(part.duration_time, 0);
}

// An empty format shows the content as it is; otherwise the content replaces {0}. Both cases write
// to the same label, so the second also shows that the old text is replaced.
TEST_F(ComponentBasesTest, LanguageComBaseShowsTheContentThroughItsFormat) {
  auto* text = world().CreateRectNode("label").AddComponent<engine::Text>();
  struct Case {
    std::string format;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{{"", "42"}, {"Level {0} reached", "Level 42 reached"}}) {
    LanguageComBase part;
    part.text = text;
    part.format = c.format;
    part.UpdateContent("42");
    EXPECT_EQ(text->GetText(), c.shown) << c.format;
  }
}

TEST_F(ComponentBasesTest, BehaviourParamRaisesEachLifeCycleAction) {
  BehaviourParam part;
  std::vector<std::string> calls;
  part.valid = false;  // the base bodies do not look at it
  part.awake_action = [&] { calls.push_back("awake"); };
  part.start_action = [&] { calls.push_back("start"); };
  part.enable_action = [&] { calls.push_back("enable"); };
  part.disable_action = [&] { calls.push_back("disable"); };
  part.update_action = [&] { calls.push_back("update"); };
  part.destroy_action = [&] { calls.push_back("destroy"); };
  part.Awake();
  part.Start();
  part.OnEnable();
  part.Update();
  part.OnDisable();
  part.OnDestroy();
  EXPECT_EQ(calls, (std::vector<std::string>{"awake", "start", "enable", "update", "disable", "destroy"}));
}

// Holds a move of A to the position of B. The move is linear over 0.1 s, which is five frames, so
// each frame covers a fifth of the way and positions in between can be worked out exactly.
class MoveTargetParamTest : public ClientTest {
 protected:
  MoveTargetParamTest() {
    part.A = &world().CreateNode("A").GetTransform();
    part.B = &world().CreateNode("B").GetTransform();
    part.duration = 0.1f;
    part.ease = engine::Ease::Linear;
    part.enable_action = [this] { ++enables; };
    part.disable_action = [this] { ++disables; };
  }
  MoveTargetParam part;
  int enables = 0;
  int disables = 0;
};

// The second enable comes two frames into the first move. Had the first one survived, it would
// still pull A towards x = 10, so the exact end at (0, 20, 0) shows that it was dropped.
TEST_F(MoveTargetParamTest, EnablingTwiceLeavesOneMoveAimedAtTheSecondGoal) {
  part.B->SetPosition({10, 0, 0});
  part.OnEnable();
  Step(2);
  part.B->SetPosition({0, 20, 0});
  part.OnEnable();
  Step(5);
  EXPECT_EQ(part.A->Position(), (engine::Vector3{0, 20, 0}));
  EXPECT_EQ(enables, 2);
}

TEST_F(MoveTargetParamTest, DisablingKillsTheMoveAndRestoresOnlyWhenValid) {
  part.B->SetPosition({10, 0, 0});
  part.init_pos = {1, 1, 0};
  part.OnEnable();
  Step(2);
  part.valid = false;
  part.OnDisable();
  Step(5);
  // Two of five frames took A to 10 × 2 / 5 = 4. It stays there for five more frames, so the move
  // was killed even though valid was off; only the return to init_pos and the callback wait for
  // valid.
  EXPECT_FLOAT_EQ(part.A->Position().x, 4);
  EXPECT_EQ(disables, 0);
  part.valid = true;
  part.OnDisable();
  EXPECT_EQ(part.A->LocalPosition(), (engine::Vector3{1, 1, 0}));
  EXPECT_EQ(disables, 1);
}

// The missing goal also holds back enable_action, so code that counts on that callback must give
// the part a goal first.
TEST_F(MoveTargetParamTest, WithoutAGoalNothingMovesAndNothingIsRaised) {
  part.B = nullptr;
  part.OnEnable();
  Step(5);
  EXPECT_EQ(part.A->Position(), (engine::Vector3{}));
  EXPECT_EQ(enables, 0);
}

// The smallest animation: counts its plays.
class CountingAnim : public InOutAnim {
  KEEL_COMPONENT(CountingAnim, InOutAnim)

 public:
  int enters = 0;
  void PlayEnterAnim() override { ++enters; }
  void PlayExitAnim() override {}
};
KEEL_REGISTER_COMPONENT(CountingAnim, "test.CountingAnim");

TEST_F(ComponentBasesTest, AnAnimationPlaysItsEnterOnEveryEnableEvenWhenNotWanted) {
  engine::Node& node = world().CreateNode("panel");
  auto* anim = node.AddComponent<CountingAnim>();
  anim->enter = false;
  node.SetActive(false);
  node.SetActive(true);
  // One play comes from AddComponent on the active node and one from switching the node off and
  // on. The second happens with enter already false, so that flag does not hold back the play.
  EXPECT_EQ(anim->enters, 2);
  EXPECT_EQ(anim->EnterDuration(), 0);
  EXPECT_FLOAT_EQ(anim->ExitDuration(), 0.3f);
}

}  // namespace
}  // namespace keel::test
