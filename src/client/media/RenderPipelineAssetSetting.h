// The scene component through which the scripts switch the engine's render pipeline between prepared
// assets (graphic levels; the level id is the index into AssetList) while it is enabled, and read or
// change the engine's quality level. Enabling remembers the current quality level's pipeline and applies
// level 0; disabling puts the remembered pipeline back when NeedRevert is set. A level is applied as both
// the default pipeline and the current quality level's pipeline. The constructor and every method carry
// hot-fix slots.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/RenderPipelineAsset.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}  // namespace engine
namespace script {
class Binder;
}

class RenderPipelineAssetSetting : public engine::Component {
  KEEL_COMPONENT(RenderPipelineAssetSetting, engine::Component)

 public:
  using Asset = engine::Ref<engine::RenderPipelineAsset>;

  RenderPipelineAssetSetting();
  static void DescribeFields(engine::FieldList& fields);

  // Applies AssetList[value]; the level already applied, an id outside the list and an empty slot change
  // nothing.
  void SetLevelId(int value);
  int GetLevelId();
  // AssetList[id], or null outside the list.
  Asset GetRenderPipelineAsset(int id);
  // Puts the pipeline remembered on enable back in the engine; no level is applied afterwards.
  void RevertPipelineAsset();

  static int GetQualityLevel();
  static void SetQualityLevel(int index, bool applyExpensiveChanges);
  static void IncreaseQualityLevel(bool applyExpensiveChanges);
  static void DecreaseQualityLevel(bool applyExpensiveChanges);

  bool NeedRevert = true;
  std::vector<Asset> AssetList;
  // The level now applied; -1 while none of the list is.
  int _levelId = -1;
  // The current quality level's pipeline when the component was enabled.
  Asset _oriAsset;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(RenderPipelineAssetSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(RenderPipelineAssetSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(RenderPipelineAssetSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLevelId, void(RenderPipelineAssetSetting*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLevelId, int(RenderPipelineAssetSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetRenderPipelineAsset, Asset(RenderPipelineAssetSetting*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_RevertPipelineAsset, void(RenderPipelineAssetSetting*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetQualityLevel, int());
  KEEL_HOTFIX_SLOT(Hotfix0_SetQualityLevel, void(int, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_IncreaseQualityLevel, void(bool));
  KEEL_HOTFIX_SLOT(Hotfix0_DecreaseQualityLevel, void(bool));

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Makes `asset` the default pipeline and the current quality level's pipeline.
  static void ApplyToEngine(const Asset& asset);
};

void RegisterRenderPipelineAssetSettingBindings(script::Binder& binder);
