/*
 * Publishes RenderPipelineAssetSetting to the scripts. The level methods are called on a
 * component, while the quality functions are static and need none. Fields are bound by member
 * pointer, so a script reading _levelId goes around GetLevelId and its hot-fix slot.
 */
#include "client/media/RenderPipelineAssetSetting.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterRenderPipelineAssetSettingBindings(script::Binder& binder) {
  using R = RenderPipelineAssetSetting;
  script::Class<R>(binder, "RenderPipelineAssetSetting")
      .Base<engine::Component>()
      .Method("SetLevelId", &R::SetLevelId)
      .Method("GetLevelId", &R::GetLevelId)
      .Method("GetRenderPipelineAsset", &R::GetRenderPipelineAsset)
      .Method("RevertPipelineAsset", &R::RevertPipelineAsset)
      .StaticFunction("GetQualityLevel", &R::GetQualityLevel)
      .StaticFunction("SetQualityLevel", &R::SetQualityLevel)
      .StaticFunction("IncreaseQualityLevel", &R::IncreaseQualityLevel)
      .StaticFunction("DecreaseQualityLevel", &R::DecreaseQualityLevel)
      .Field("NeedRevert", &R::NeedRevert)
      .Field("AssetList", &R::AssetList)
      .Field("_levelId", &R::_levelId)
      .Field("_oriAsset", &R::_oriAsset);
}
