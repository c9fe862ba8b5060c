/*
 * Swaps the engine's render pipeline for one picked from AssetList and puts the earlier one back.
 * Enabling saves the current pipeline in _oriAsset before level 0 goes in; SetLevelId looks the
 * asset up and hands it to ApplyToEngine, and _levelId records the outcome so that a repeated
 * request costs nothing. RevertPipelineAsset goes through the same ApplyToEngine and resets
 * _levelId. The static quality functions pass straight to engine::QualitySettings and touch none
 * of this state.
 */
#include "client/media/RenderPipelineAssetSetting.h"

#include <cstddef>

#include "engine/Fields.h"
#include "engine/bundles/AssetReference.h"
#include "engine/render/QualitySettings.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(RenderPipelineAssetSetting, "RenderPipelineAssetSetting")
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_OnDisable);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_SetLevelId);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_GetLevelId);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_GetRenderPipelineAsset);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_RevertPipelineAsset);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_GetQualityLevel);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_SetQualityLevel);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_IncreaseQualityLevel);
KEEL_REGISTER_HOTFIX(RenderPipelineAssetSetting, Hotfix0_DecreaseQualityLevel);

RenderPipelineAssetSetting::RenderPipelineAssetSetting() {
  KEEL_HOTFIX_CTOR(RenderPipelineAssetSetting, c_Hotfix0_ctor);
}

void RenderPipelineAssetSetting::DescribeFields(engine::FieldList& fields) {
  // _levelId and _oriAsset are left out: they are working state, set when the component is enabled
  // and a level is applied.
  fields.Add("NeedRevert", &RenderPipelineAssetSetting::NeedRevert)
      .Add("AssetList", &RenderPipelineAssetSetting::AssetList);
}

void RenderPipelineAssetSetting::OnEnable() {
  KEEL_HOTFIX(RenderPipelineAssetSetting, Hotfix0_OnEnable);
  // Must come before SetLevelId, which overwrites the current level's pipeline; read afterwards,
  // _oriAsset would hold the asset just applied and there would be nothing to go back to.
  _oriAsset = engine::QualitySettings::Current().CurrentLevelPipeline();
  SetLevelId(0);
}

void RenderPipelineAssetSetting::OnDisable() {
  KEEL_HOTFIX(RenderPipelineAssetSetting, Hotfix0_OnDisable);
  // With NeedRevert false the applied pipeline stays in the engine and _levelId keeps its number.
  if (NeedRevert) RevertPipelineAsset();
}

void RenderPipelineAssetSetting::SetLevelId(int value) {
  KEEL_HOTFIX(RenderPipelineAssetSetting, Hotfix0_SetLevelId, value);
  if (value == _levelId) return;
  // With three assets and level 1 applied, 3 or -1 yields null here and level 1 stays, so passing
  // -1 does not revert.
  const Asset asset = GetRenderPipelineAsset(value);
  if (!asset) return;
  ApplyToEngine(asset);
  // Written last, so that an id whose asset was not found does not count as applied.
  _levelId = value;
}

int RenderPipelineAssetSetting::GetLevelId() {
  KEEL_HOTFIX(RenderPipelineAssetSetting, Hotfix0_GetLevelId);
  return _levelId;
}

RenderPipelineAssetSetting::Asset RenderPipelineAssetSetting::GetRenderPipelineAsset(int id) {
  KEEL_HOTFIX(RenderPipelineAssetSetting, Hotfix0_GetRenderPipelineAsset, id);
  if (id < 0 || static_cast<std::size_t>(id) >= AssetList.size()) return nullptr;
  return AssetList[static_cast<std::size_t>(id)];
}

void RenderPipelineAssetSetting::RevertPipelineAsset() {
  KEEL_HOTFIX(RenderPipelineAssetSetting, Hotfix0_RevertPipelineAsset);
  ApplyToEngine(_oriAsset);
  // Without the reset, a component that had level 0 applied would match the equality check in
  // SetLevelId on its next enable and keep the reverted pipeline.
  _levelId = -1;
}

int RenderPipelineAssetSetting::GetQualityLevel() {
  KEEL_HOTFIX_STATIC(RenderPipelineAssetSetting, Hotfix0_GetQualityLevel);
  return engine::QualitySettings::Current().CurrentLevel();
}

void RenderPipelineAssetSetting::SetQualityLevel(int index, bool applyExpensiveChanges) {
  KEEL_HOTFIX_STATIC(RenderPipelineAssetSetting, Hotfix0_SetQualityLevel, index, applyExpensiveChanges);
  // The quality level is the engine's own number and unrelated to _levelId, which stays unchanged.
  engine::QualitySettings::Current().SetLevel(index, applyExpensiveChanges);
}

void RenderPipelineAssetSetting::IncreaseQualityLevel(bool applyExpensiveChanges) {
  KEEL_HOTFIX_STATIC(RenderPipelineAssetSetting, Hotfix0_IncreaseQualityLevel, applyExpensiveChanges);
  engine::QualitySettings::Current().IncreaseLevel(applyExpensiveChanges);
}

void RenderPipelineAssetSetting::DecreaseQualityLevel(bool applyExpensiveChanges) {
  KEEL_HOTFIX_STATIC(RenderPipelineAssetSetting, Hotfix0_DecreaseQualityLevel, applyExpensiveChanges);
  engine::QualitySettings::Current().DecreaseLevel(applyExpensiveChanges);
}

void RenderPipelineAssetSetting::ApplyToEngine(const Asset& asset) {
  engine::QualitySettings& settings = engine::QualitySettings::Current();
  settings.SetDefaultPipeline(asset);
  settings.SetCurrentLevelPipeline(asset);
}
