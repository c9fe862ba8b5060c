#include "engine/Component.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterSpriteRendererBindings(Binder& binder) {
  // Sprites reach scripts only as objects handed to callbacks; the resource setters set them.
  Class<engine::SpriteRenderer>(binder, "engine.SpriteRenderer").Base<engine::Renderer>();
}

}  // namespace script
