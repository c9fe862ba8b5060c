/*
 * Registers the sprite renderer as a component and describes the one field it adds, its sprite.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Fields.h"
#include "engine/bundles/AssetReference.h"

namespace engine {

KEEL_REGISTER_COMPONENT(SpriteRenderer, "engine.SpriteRenderer");

void SpriteRenderer::DescribeFields(FieldList& fields) {
  fields.Add("sprite", &SpriteRenderer::sprite_);
}

}  // namespace engine
