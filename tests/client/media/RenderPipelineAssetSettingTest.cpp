/*
 * Checks a component that puts one pipeline asset of its list into the engine's quality settings,
 * both as the default and as the current quality level's. Enabling applies level 0, SetLevelId
 * switches between levels, and disabling puts the earlier asset back if NeedRevert is set. The
 * fixture gives each place in the engine an asset of its own, so comparing pointers shows which
 * one is in use. Further tests cover the static quality level calls, a level list loaded from a
 * bundle and the hotfix slots.
 */
#include "client/media/RenderPipelineAssetSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BundleBuilder.h"
#include "HotfixCases.h"
#include "TempDir.h"
#include "base/Bytes.h"
#include "client/ClientRegistration.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/render/QualitySettings.h"

namespace keel::test {
namespace {

using Asset = RenderPipelineAssetSetting::Asset;

// Each call makes a separate asset, so two pipelines are told apart by address; the name only
// becomes their content.
Asset MakePipeline(const std::string& name) {
  return engine::AdoptAsset(std::make_unique<engine::RenderPipelineAsset>(base::ToBytes(name)));
}

// An engine with two quality levels, each drawing with a pipeline of its own, the upper one current;
// and three prepared level assets for the component.
class RenderPipelineAssetSettingTest : public ClientTest {
 protected:
  // The members below are initialized before this body runs, so the settings reference and the
  // three engine assets are ready to use here.
  RenderPipelineAssetSettingTest() {
    settings.SetDefaultPipeline(engineDefault);
    settings.SetLevels({{"Low", engineLow}, {"High", engineHigh}});
    // Index 1 is "High", so engineHigh is the current level's pipeline at the start of each test.
    settings.SetLevel(1, false);
  }

  // A component that is enabled once `list` is in place, as a scene builds it.
  RenderPipelineAssetSetting& Enable(std::vector<Asset> list, bool needRevert = true) {
    engine::Node& node = world().CreateNode("Pipelines");
    // On an active node the component would be enabled as soon as it was added, with its list
    // still empty, and level 0 would not be applied.
    node.SetActive(false);
    auto* setting = node.AddComponent<RenderPipelineAssetSetting>();
    setting->AssetList = std::move(list);
    setting->NeedRevert = needRevert;
    node.SetActive(true);
    return *setting;
  }

  // Compares both places by address: the default pipeline first, then that of the current quality
  // level.
  void ExpectEngine(const Asset& defaultPipeline, const Asset& levelPipeline) {
    EXPECT_EQ(settings.DefaultPipeline().Get(), defaultPipeline.Get());
    EXPECT_EQ(settings.CurrentLevelPipeline().Get(), levelPipeline.Get());
  }

  engine::QualitySettings& settings = engine::QualitySettings::Current();
  Asset engineDefault = MakePipeline("default");
  Asset engineLow = MakePipeline("low");
  Asset engineHigh = MakePipeline("high");
  std::vector<Asset> levels{MakePipeline("level0"), MakePipeline("level1"), MakePipeline("level2")};
};

TEST_F(RenderPipelineAssetSettingTest, EnablingAppliesLevelZeroAndDisablingRevertsIt) {
  RenderPipelineAssetSetting& setting = Enable(levels);
  EXPECT_EQ(setting.GetLevelId(), 0);
  ExpectEngine(levels[0], levels[0]);

  setting.SetLevelId(2);
  EXPECT_EQ(setting.GetLevelId(), 2);
  ExpectEngine(levels[2], levels[2]);

  // Levels 0 and 2 have both been applied by now. What returns is the asset from before the first
  // of them, so switching levels must not replace the remembered one.
  setting.SetEnabled(false);
  // -1 stands for no level applied, here and after enabling with an empty list.
  EXPECT_EQ(setting.GetLevelId(), -1);
  // The remembered asset is the quality level's, and it goes back into both places.
  ExpectEngine(engineHigh, engineHigh);
  // Only the current quality level is ever written to, so "Low" still has its own pipeline.
  EXPECT_EQ(settings.Levels()[0].pipeline.Get(), engineLow.Get());

  setting.SetEnabled(true);
  // Enabling starts over at level 0 and does not return to level 2, which was in use before.
  EXPECT_EQ(setting.GetLevelId(), 0);
  ExpectEngine(levels[0], levels[0]);
}

TEST_F(RenderPipelineAssetSettingTest, EnablingWithAnEmptyListKeepsTheEngineAsset) {
  RenderPipelineAssetSetting& setting = Enable({});
  EXPECT_EQ(setting.GetLevelId(), -1);
  // With nothing to apply, the two places keep their different assets; a revert or a partial apply
  // would show up here.
  ExpectEngine(engineDefault, engineHigh);
}

TEST_F(RenderPipelineAssetSettingTest, ApplyingTheLevelAlreadyAppliedLeavesTheEngineAlone) {
  RenderPipelineAssetSetting& setting = Enable(levels);
  setting.SetLevelId(1);
  // Something else changes the engine's pipelines after the level was applied.
  settings.SetDefaultPipeline(engineDefault);
  // Neither place holds levels[1] any more, so applying level 1 a second time would be visible in
  // both.
  settings.SetCurrentLevelPipeline(engineLow);

  setting.SetLevelId(1);
  EXPECT_EQ(setting.GetLevelId(), 1);
  ExpectEngine(engineDefault, engineLow);
}

TEST_F(RenderPipelineAssetSettingTest, LevelsOutsideTheListOrEmptyChangeNothing) {
  levels.push_back(nullptr);  // an empty slot, as an editor list can hold
  RenderPipelineAssetSetting& setting = Enable(levels);
  // Level 1 is used because enabling already gives level 0; a bad id that fell back to 0 would be
  // noticed.
  setting.SetLevelId(1);
  // The list now has four slots, 0 to 3. Ids 5 and 4 lie past its end, 3 is the empty slot, and -1
  // and -7 lie below it. -1 must not work as a way to clear the level, although GetLevelId returns
  // it for none.
  for (const int id : {5, 4, 3, -1, -7}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(setting.GetRenderPipelineAsset(id).Get(), nullptr);
    setting.SetLevelId(id);
    EXPECT_EQ(setting.GetLevelId(), 1);
    ExpectEngine(levels[1], levels[1]);
  }
}

TEST_F(RenderPipelineAssetSettingTest, DisablingWithoutRevertKeepsTheLastLevelAfterTheComponentIsGone) {
  RenderPipelineAssetSetting& setting = Enable(levels, /*needRevert=*/false);
  setting.SetLevelId(2);
  // Destroying the node takes the component away along with it, and level 2 must still be in both
  // places.
  world().DestroyImmediate(setting.GetNode());
  ExpectEngine(levels[2], levels[2]);
}

TEST_F(RenderPipelineAssetSettingTest, QualityLevelChangesClampToTheEnginesLevels) {
  struct QualityChange {
    const char* change;
    void (*apply)();
    int expected;
  };
  // The steps build on one another, so their order matters. Starting at 1, the level stays at 1,
  // falls to 0, stays at 0, is set to 9 and clamped to 1, is set to -2 and clamped to 0, and rises
  // to 1.
  const QualityChange changes[] = {
      {"increase past the top", [] { RenderPipelineAssetSetting::IncreaseQualityLevel(true); }, 1},
      {"decrease", [] { RenderPipelineAssetSetting::DecreaseQualityLevel(false); }, 0},
      {"decrease past the bottom", [] { RenderPipelineAssetSetting::DecreaseQualityLevel(true); }, 0},
      {"set past the top", [] { RenderPipelineAssetSetting::SetQualityLevel(9, true); }, 1},
      {"set below the bottom", [] { RenderPipelineAssetSetting::SetQualityLevel(-2, false); }, 0},
      {"increase", [] { RenderPipelineAssetSetting::IncreaseQualityLevel(false); }, 1},
  };
  for (const QualityChange& step : changes) {
    SCOPED_TRACE(step.change);
    step.apply();
    EXPECT_EQ(RenderPipelineAssetSetting::GetQualityLevel(), step.expected);
  }
}

TEST_F(RenderPipelineAssetSettingTest, AnAppliedLevelStaysWithTheQualityLevelItWasAppliedTo) {
  Enable(levels);
  RenderPipelineAssetSetting::SetQualityLevel(0, false);
  // Level 0 was written to the default and to "High". After the switch to "Low" the default is
  // still levels[0], but the current level's pipeline is engineLow: the component does not follow
  // the change.
  ExpectEngine(levels[0], engineLow);
}

TEST_F(RenderPipelineAssetSettingTest, AScenesLevelListNamesPipelineAssetsOfABundle) {
  RegisterClientTypes();  // scene data names the types
  TempDir scratch;
  TempDir root;
  BundleBuilder bundles(scratch.Path(), root.Path());
  const auto path = bundles.Build(
      "res/render/levels",
      {{"fast", "RenderPipelineAsset", "scale=0.5", ""},
       {"fine", "RenderPipelineAsset", "scale=1", ""},
       {"levels", "Template",
        R"({"roots": [{"name": "levels", "components": [{"type": "RenderPipelineAssetSetting", "fields": {
          "NeedRevert": false, "AssetList": [{"bundle": "res/render/levels", "asset": "fast"},
          {"bundle": "res/render/levels", "asset": "fine", "type": "RenderPipelineAsset"}]}}]}]})",
        ""}});
  engine::Ref<engine::AssetBundle> bundle = engine::AssetBundle::LoadFromFile(path.string());
  ASSERT_TRUE(bundle);
  // The copy's component is enabled while it is being instantiated, with its list already filled
  // in. That is why level 0 is in place below without a call to SetLevelId.
  engine::Node* copy = engine::Instantiate(bundle->LoadAsset<engine::NodeTemplate>("levels")->Content());
  ASSERT_NE(copy, nullptr);
  auto* setting = copy->GetComponent<RenderPipelineAssetSetting>();
  ASSERT_NE(setting, nullptr);
  // Both ways of naming an asset must resolve: the first entry leaves out the type, the second
  // gives it.
  ASSERT_EQ(setting->AssetList.size(), 2u);
  EXPECT_FALSE(setting->NeedRevert);
  EXPECT_EQ(setting->GetLevelId(), 0);
  ASSERT_TRUE(settings.DefaultPipeline());
  // The content is compared here because the test holds no pointers to the bundle's assets:
  // "scale=0.5" is "fast", the first in the list.
  EXPECT_EQ(base::ToString(settings.DefaultPipeline()->Bytes()), "scale=0.5");
  setting->SetLevelId(1);
  EXPECT_EQ(base::ToString(settings.CurrentLevelPipeline()->Bytes()), "scale=1");
}

INSTANTIATE_TEST_SUITE_P(
    RenderPipelineSlots, HotfixHookTest,
    ::testing::Values(HookCase{"RenderPipelineAssetSetting", "__Hotfix0_GetLevelId", 7, Returns<int>([] {
                                 // This node is active and the list empty, so the method's own
                                 // answer would be -1. A result of 7 can therefore only come from
                                 // the hook.
                                 engine::Node& node = engine::World::Current().CreateNode("Pipelines");
                                 return node.AddComponent<RenderPipelineAssetSetting>()->GetLevelId();
                               })},
                      HookCase{"RenderPipelineAssetSetting", "__Hotfix0_GetQualityLevel", 3,
                               Returns<int>([] { return RenderPipelineAssetSetting::GetQualityLevel(); })}),
    HookCaseName);

}  // namespace
}  // namespace keel::test
