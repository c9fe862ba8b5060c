#include "engine/assets/Asset.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterAssetBindings(Binder& binder) {
  // Every asset kind derives from it; a destroyed asset (its bundle unloaded) reads as nil.
  Class<engine::Asset>(binder, "engine.Asset").Base<engine::Object>();
}

}  // namespace script
