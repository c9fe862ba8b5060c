/*
 * Registers ShaderVariantCollection with the script binder on top of Asset, with a variant count,
 * a warmed-up flag and the WarmUp method.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterShaderVariantCollectionBindings(Binder& binder) {
  Class<engine::ShaderVariantCollection>(binder, "engine.ShaderVariantCollection")
      .Base<engine::Asset>()
      .Property("variantCount",
                [](const engine::ShaderVariantCollection& collection) {
                  // Scripts get a signed int instead of the container's size type; an empty
                  // collection gives 0.
                  return static_cast<int>(collection.Variants().size());
                })
      .Property("isWarmedUp", &engine::ShaderVariantCollection::IsWarmedUp)
      .Method("WarmUp", &engine::ShaderVariantCollection::WarmUp);
}

}  // namespace script
