// Draws a sprite in the scene outside the UI: for world-space pictures such as battle effects. It
// holds the sprite; the headless renderer draws only canvases.
#pragma once

#include "engine/Object.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

class FieldList;

class SpriteRenderer : public Renderer {
  KEEL_COMPONENT(SpriteRenderer, Renderer)

 public:
  // The sprite is an asset reference, resolved against the bundles open when the renderer is built.
  static void DescribeFields(FieldList& fields);

  const Ref<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }

 private:
  Ref<Sprite> sprite_;
};

}  // namespace engine
