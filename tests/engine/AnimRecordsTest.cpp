/*
 * Checks the animation components as records of what was asked of them: tests issue play requests,
 * then read back states, clips, triggers and track entries. Skeleton callbacks are raised by hand
 * through the animation state, so no frames need to be stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ComponentType.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SkeletonData.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonGraphic.h"

namespace keel::test {
namespace {

using AnimRecordsTest = EngineTest;

TEST_F(AnimRecordsTest, RecordsAreFoundByTheirFullNames) {
  for (const char* name : {"engine.Animator", "engine.Animation", "engine.ParticleSystem",
                           "engine.SkeletonAnimation", "engine.UI.SkeletonGraphic"}) {
    const engine::ComponentType* type = engine::TypeRegistry::Instance().Find(name);
    ASSERT_NE(type, nullptr) << name;
    // A registered name is not enough; the type must also carry a way to create the component.
    EXPECT_TRUE(type->create) << name;
  }
}

TEST_F(AnimRecordsTest, PlayRequestsAreKeptForReading) {
  engine::Node& node = world().CreateNode("hero");
  auto* animator = node.AddComponent<engine::Animator>();
  animator->Play("attack");
  // A repeated Play counts again, giving 2, while a trigger that is already set is not listed
  // twice.
  animator->Play("attack");
  animator->SetTrigger("hit");
  animator->SetTrigger("hit");
  EXPECT_EQ(animator->CurrentState(), "attack");
  EXPECT_EQ(animator->PlayCount(), 2);
  EXPECT_EQ(animator->Triggers(), (std::vector<std::string>{"hit"}));

  auto* legacy = node.AddComponent<engine::LegacyAnimation>();
  EXPECT_FALSE(legacy->Play());  // no default clip
  legacy->SetDefaultClip("idle");
  legacy->AddClip("wave");
  // "jump" was never added, so the request is refused and nothing starts playing.
  EXPECT_FALSE(legacy->Play("jump"));
  EXPECT_FALSE(legacy->IsPlaying());
  EXPECT_TRUE(legacy->Play("wave"));
  EXPECT_EQ(legacy->Playing(), "wave");
  // Play without a name goes back to the default clip, even while "wave" is playing.
  EXPECT_TRUE(legacy->Play());
  EXPECT_EQ(legacy->Playing(), "idle");

  auto* particles = node.AddComponent<engine::ParticleSystem>();
  EXPECT_TRUE(particles->IsPlaying());  // plays on wake by default
  particles->Stop();
  EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(AnimRecordsTest, SkeletonStateExistsOnlyWithDataAndKeepsItsHandlers) {
  engine::Node& node = world().CreateNode("spine");
  auto* skeleton = node.AddComponent<engine::SkeletonAnimation>();
  EXPECT_EQ(skeleton->State(), nullptr);

  skeleton->skeletonDataAsset = engine::AdoptAsset(std::make_unique<engine::SkeletonData>(base::Bytes{1, 2}));
  skeleton->Initialize(false);
  ASSERT_NE(skeleton->State(), nullptr);
  engine::TrackEntry* entry = skeleton->State()->SetAnimation(0, "run", true);
  ASSERT_NE(entry, nullptr);
  // A negative track is refused with a null entry.
  EXPECT_EQ(skeleton->State()->SetAnimation(-1, "run", true), nullptr);
  std::vector<std::string> seen;
  skeleton->State()->AddComplete([&](engine::TrackEntry& e) { seen.push_back("done " + e.animationName); });
  skeleton->State()->AddEvent(
      [&](engine::TrackEntry&, const engine::SkeletonEvent& event) { seen.push_back(event.name); });
  engine::SkeletonEvent step;
  step.name = "step";
  // The order seen follows the raising, not the adding of handlers: "step" comes first although
  // the complete handler was added before the event handler.
  skeleton->State()->RaiseEvent(0, step);
  skeleton->State()->RaiseComplete(0);
  skeleton->State()->RaiseComplete(3);  // nothing on that track
  EXPECT_EQ(seen, (std::vector<std::string>{"step", "done run"}));

  skeleton->Initialize(false);  // kept
  EXPECT_NE(skeleton->State()->GetCurrent(0), nullptr);
  // Forcing initialization drops the entry on track 0 and the complete handlers, so handlers have
  // to be added again afterwards. The state is fetched anew for each check rather than held in a
  // pointer.
  skeleton->Initialize(true);  // overwritten
  EXPECT_EQ(skeleton->State()->GetCurrent(0), nullptr);
  EXPECT_EQ(skeleton->State()->CompleteCount(), 0u);
}

}  // namespace
}  // namespace keel::test
