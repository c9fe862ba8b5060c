/*
 * Checks two ways of holding one instance of a type: Single, which makes a plain object on first
 * use, and Singleton, which is a component on a node. The Single tests follow a replaced object to
 * its destruction, which comes at the end of a frame if a world exists and at once if none does.
 * The Singleton tests follow which component is registered through creation, a second copy, a
 * scene load, late waking and destruction.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "SceneLoad.h"
#include "client/core/Single.h"
#include "client/core/Singleton.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace keel::test {
namespace {

struct Tally {
  int count = 0;
};

TEST(SingleTest, InstanceIsCreatedOnceAndClearRenewsIt) {
  Tally& first = Single<Tally>::Instance();
  // The changed count marks this object: reading 7 later means the same one, and reading 0 means a
  // fresh one.
  first.count = 7;
  EXPECT_EQ(&Single<Tally>::Instance(), &first);
  EXPECT_EQ(Single<Tally>::Instance().count, 7);

  Single<Tally>::clear();
  EXPECT_EQ(Single<Tally>::Instance().count, 0);
}

// Counts its destructions, and keeps a heap text that a freed instance would lose.
struct Witness {
  inline static int destroyed = 0;
  std::string text = std::string(64, 'w');
  ~Witness() { ++destroyed; }
};

using SingleClearTest = EngineTest;

TEST_F(SingleClearTest, ReplacedInstanceLivesUntilTheEndOfTheFrame) {
  Witness& replaced = Single<Witness>::Instance();
  // The counter is static and shared by several tests, so it is set back to zero before the clear
  // under test.
  Witness::destroyed = 0;
  std::string readAtEndOfFrame;
  bool clearedThisFrame = false;
  // A restart clears in the middle of a frame; code later in that frame may still hold the old one.
  world().AddFrameHook(engine::FramePhase::Tweens, [&] {
    // The hook runs in the second frame as well; without the flag it would clear the new instance
    // too and spoil the last check.
    if (clearedThisFrame) return;
    clearedThisFrame = true;
    Single<Witness>::clear();
  });
  world().AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
    // Reads the old object once, in the frame that cleared it. By the second frame it is
    // destroyed, and the reference must not be read again.
    if (readAtEndOfFrame.empty()) readAtEndOfFrame = replaced.text;
  });

  Step();
  EXPECT_EQ(readAtEndOfFrame, std::string(64, 'w'));
  EXPECT_EQ(Witness::destroyed, 1);
  EXPECT_NE(&Single<Witness>::Instance(), &replaced);

  Step();
  EXPECT_EQ(Witness::destroyed, 1) << "the new instance stays";
}

TEST_F(SingleClearTest, ReplacedInstanceOutsideAFrameLivesUntilTheNextFrameEnds) {
  Witness& replaced = Single<Witness>::Instance();
  Witness::destroyed = 0;
  Single<Witness>::clear();
  EXPECT_EQ(replaced.text, std::string(64, 'w'));
  EXPECT_EQ(Witness::destroyed, 0);
  Step();
  EXPECT_EQ(Witness::destroyed, 1);
}

TEST(SingleWithoutWorldTest, ReplacedInstanceGoesAtOnce) {
  // A world left over from elsewhere would delay the destruction to a frame end, so its absence is
  // a precondition of this test.
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  Single<Witness>::Instance();
  Witness::destroyed = 0;
  Single<Witness>::clear();
  EXPECT_EQ(Witness::destroyed, 1);
}

class Pool : public Singleton<Pool> {
  KEEL_COMPONENT(Pool, Singleton<Pool>)
};
// The name given here is what the node name and the error text in the tests below contain.
KEEL_REGISTER_COMPONENT(Pool, "keel.test.Pool");

using SingletonTest = EngineTest;

TEST_F(SingletonTest, InstanceMakesOneKeptNodeNamedAfterTheType) {
  // Asking IsInitialized() creates nothing, whereas the Instance() call after it makes the node
  // and the component.
  EXPECT_FALSE(Pool::IsInitialized());
  Pool* pool = Pool::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(Pool::IsInitialized());
  EXPECT_EQ(Pool::Instance(), pool);
  EXPECT_EQ(pool->GetNode().Name(), "keel.test.Pool");
  EXPECT_TRUE(pool->GetNode().IsKeptAcrossSceneLoads());

  LoadSingleScene(world(), "next");
  Step();
  EXPECT_EQ(Pool::Instance(), pool);
}

TEST_F(SingletonTest, SecondInstanceIsReportedAndLeftUnregistered) {
  Pool* first = world().CreateNode("a").AddComponent<Pool>();
  Pool* second = world().CreateNode("b").AddComponent<Pool>();

  EXPECT_TRUE(
      Logged(base::LogLevel::Error,
             "[Singleton] Trying to instantiate a second instance of singleton class keel.test.Pool"));
  EXPECT_EQ(Pool::Instance(), first);
  // The refused component is not removed: it stays on its node and is merely not the registered
  // one.
  EXPECT_NE(second->GetNode().GetComponent<Pool>(), nullptr);

  // Destroying the unregistered one leaves the registration alone.
  world().DestroyImmediate(second->GetNode());
  EXPECT_EQ(Pool::Instance(), first);

  world().DestroyImmediate(first->GetNode());
  EXPECT_FALSE(Pool::IsInitialized());
}

TEST_F(SingletonTest, ComponentOnAnInactiveNodeRegistersWhenItWakes) {
  engine::Node& node = world().CreateNode("later");
  node.SetActive(false);
  Pool* pool = node.AddComponent<Pool>();
  EXPECT_FALSE(Pool::IsInitialized());
  // Waking the component registers it; AddComponent alone does not while the node is inactive.
  node.SetActive(true);
  EXPECT_EQ(Pool::Instance(), pool);
}

}  // namespace
}  // namespace keel::test
