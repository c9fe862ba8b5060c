/*
 * Checks how an audio source keeps its volume in range, starts and stops with its node, handles
 * pause and stop, and sounds one-shots beside its own clip. The tests build a node in the
 * fixture's world, add a source and read its state back after each call. A new source starts by
 * itself on an active node, so tests that need a silent one call Stop first. Time moves only
 * through Step, which advances 0.02 s a frame here.
 */
#include "engine/media/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/SceneFile.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AudioClip.h"

namespace keel::test {
namespace {

using AudioSourceTest = EngineTest;

TEST_F(AudioSourceTest, TheVolumeStaysBetweenZeroAndOneSetOrReadFromAFile) {
  // The file path goes through the field reader rather than a direct SetVolume call, so the 3 in
  // the JSON shows that loaded values are clamped too.
  auto content = engine::SceneFile::Parse(
      R"({"roots": [{"name": "Music", "components": [{"type": "engine.AudioSource", "fields": {"volume": 3}}]}]})",
      "update.json");
  ASSERT_TRUE(content);
  std::vector<engine::Node*> roots = content->Build(world(), nullptr);
  ASSERT_EQ(roots.size(), 1u);
  auto* source = roots[0]->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Volume(), 1.0f);

  // NaN compares false with everything, so a plain min and max clamp can let it through; here it
  // must end as 0.
  for (const auto& [given, kept] : std::vector<std::pair<float, float>>{
           {0.25f, 0.25f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    source->SetVolume(given);
    EXPECT_EQ(source->Volume(), kept) << given;
  }
}

TEST_F(AudioSourceTest, ItPlaysWhileItsNodeIsActiveAndItIsEnabled) {
  engine::Node& node = world().CreateNode("Music");
  // The node is switched off before the source is added, so the later activation is what starts
  // the sound, with no Play call.
  node.SetActive(false);
  auto* source = node.AddComponent<engine::AudioSource>();
  EXPECT_FALSE(source->IsPlaying());
  node.SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipOnEachEnableAndADisableStopsIt) {
  engine::Node& node = world().CreateNode("Voice");
  auto* source = node.AddComponent<engine::AudioSource>();
  EXPECT_TRUE(source->IsPlaying());
  source->SetPlayOnAwake(false);
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_FALSE(source->IsPlaying()) << "the disable stopped it and nothing started it again";
}

TEST_F(AudioSourceTest, PauseHoldsTheClipUntilPlayStartsItAgainAndStopEndsEverything) {
  engine::Node& node = world().CreateNode("Music");
  auto* source = node.AddComponent<engine::AudioSource>();
  // The source is already playing from its awake, so it is stopped first; pausing a stopped source
  // must not leave it marked as paused.
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  source->Pause();
  EXPECT_FALSE(source->IsPaused()) << "nothing to hold";

  source->Play();
  source->Pause();
  EXPECT_TRUE(source->IsPaused());
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FALSE(source->IsPaused());
  source->Pause();
  source->Stop();
  EXPECT_FALSE(source->IsPaused());
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AOneShotSoundsForItsClipsLengthInUnscaledTime) {
  engine::Node& node = world().CreateNode("Shots");
  auto* source = node.AddComponent<engine::AudioSource>();
  // With the source's own clip silent, a true IsPlaying further down could come only from the
  // one-shots.
  source->Stop();
  const engine::Ref<engine::AudioClip> hit =
      engine::AdoptAsset(std::make_unique<engine::AudioClip>(0.1f, base::Bytes{}));
  const engine::Ref<engine::AudioClip> boom =
      engine::AdoptAsset(std::make_unique<engine::AudioClip>(0.5f, base::Bytes{}));
  source->PlayOneShot(hit, 0.5f);
  source->PlayOneShot(boom, 2.0f);
  // A null clip adds no entry, which is why three calls leave two sounding.
  source->PlayOneShot(nullptr, 1.0f);
  std::vector<engine::AudioSource::OneShot> sounding = source->SoundingOneShots();
  ASSERT_EQ(sounding.size(), 2u);
  EXPECT_EQ(sounding[0].clip, hit);
  EXPECT_EQ(sounding[0].volumeScale, 0.5f);
  EXPECT_FALSE(source->IsPlaying()) << "one-shots leave the source's own clip alone";

  world().SetTimeScale(0);
  // Six frames pass the 0.1 s of the first clip but not the 0.5 s of the second, and the zero time
  // scale does not hold them back.
  Step(6);  // 0.12 s
  sounding = source->SoundingOneShots();
  ASSERT_EQ(sounding.size(), 1u);
  EXPECT_EQ(sounding[0].clip, boom);

  source->Stop();
  EXPECT_TRUE(source->SoundingOneShots().empty());
  node.SetActive(false);
  // The request is dropped, not kept for later, so activating the node again brings nothing back.
  source->PlayOneShot(hit, 1.0f);
  node.SetActive(true);
  EXPECT_TRUE(source->SoundingOneShots().empty()) << "an inactive source plays nothing";
}

}  // namespace
}  // namespace keel::test
