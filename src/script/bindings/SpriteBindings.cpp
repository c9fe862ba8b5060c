/*
 * Registers Sprite with the script binder on top of Asset; texture, rect and pivot have getters
 * and no setters.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/Sprite.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterSpriteBindings(Binder& binder) {
  Class<engine::Sprite>(binder, "engine.Sprite")
      .Base<engine::Asset>()
      .Property("texture", &engine::Sprite::GetTexture)
      .Property("rect", &engine::Sprite::GetRect)
      .Property("pivot", &engine::Sprite::Pivot);
}

}  // namespace script
