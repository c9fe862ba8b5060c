#include "engine/media/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/SceneFile.h"
#include "engine/Template.h"

namespace keel::test {
namespace {

using AudioSourceTest = EngineTest;

TEST_F(AudioSourceTest, TheVolumeStaysBetweenZeroAndOneSetOrReadFromAFile) {
  auto content = engine::SceneFile::Parse(
      R"({"roots": [{"name": "Music", "components": [{"type": "engine.AudioSource", "fields": {"volume": 3}}]}]})",
      "update.json");
  ASSERT_TRUE(content);
  std::vector<engine::Node*> roots = content->Build(world(), nullptr);
  ASSERT_EQ(roots.size(), 1u);
  auto* source = roots[0]->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->Volume(), 1.0f);

  for (const auto& [given, kept] : std::vector<std::pair<float, float>>{
           {0.25f, 0.25f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    source->SetVolume(given);
    EXPECT_EQ(source->Volume(), kept) << given;
  }
}

TEST_F(AudioSourceTest, ItPlaysWhileItsNodeIsActiveAndItIsEnabled) {
  engine::Node& node = world().CreateNode("Music");
  node.SetActive(false);
  auto* source = node.AddComponent<engine::AudioSource>();
  EXPECT_FALSE(source->IsPlaying());
  node.SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace keel::test
