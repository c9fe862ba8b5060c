/*
 * Registers TextAsset with the script binder on top of Asset, giving its content as text or as
 * bytes, without setters.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/TextAsset.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterTextAssetBindings(Binder& binder) {
  Class<engine::TextAsset>(binder, "engine.TextAsset")
      .Base<engine::Asset>()
      .Property("text", &engine::TextAsset::Text)
      .Property("bytes", &engine::TextAsset::Bytes);
}

}  // namespace script
