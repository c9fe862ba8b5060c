/*
 * Registers Texture with the script binder under the script name engine.Texture2D, with width and
 * height as getters.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/Texture.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterTextureBindings(Binder& binder) {
  Class<engine::Texture>(binder, "engine.Texture2D")
      .Base<engine::Asset>()
      .Property("width", &engine::Texture::Width)
      .Property("height", &engine::Texture::Height);
}

}  // namespace script
