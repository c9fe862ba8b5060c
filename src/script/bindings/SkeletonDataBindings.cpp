/*
 * Registers SkeletonData with the script binder on top of Asset, under the script name
 * engine.SkeletonDataAsset.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/SkeletonData.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterSkeletonDataBindings(Binder& binder) {
  Class<engine::SkeletonData>(binder, "engine.SkeletonDataAsset").Base<engine::Asset>();
}

}  // namespace script
