/*
 * Registers RenderPipelineAsset with the script binder as a named type on top of Asset, without
 * members of its own.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/RenderPipelineAsset.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterRenderPipelineAssetBindings(Binder& binder) {
  Class<engine::RenderPipelineAsset>(binder, "engine.RenderPipelineAsset").Base<engine::Asset>();
}

}  // namespace script
