/*
 * Checks a sprite's texture and rectangle before the sprite exists, so both ways of making one
 * follow the same rules. Create runs Make and passes the result to AdoptAsset, while Make leaves
 * ownership with its caller. The border takes no part in these checks and is set afterwards
 * through SetBorder.
 */
#include "engine/assets/Sprite.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/assets/AssetStore.h"

namespace engine {

// Touching the texture's edge is allowed: on a 64x64 texture a rect at x 32 with width 32 ends at
// 64 and passes, while width 33 ends at 65 and is refused.
std::unique_ptr<Sprite> Sprite::Make(Ref<Texture> texture, Rect rect, Vector2 pivot, std::string name) {
  if (!texture) {
    base::Log::Error("Sprite", "Sprite '" + name + "' needs a texture");
    return nullptr;
  }
  // Written so that NaN fails every comparison and is refused with the rest.
  const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                      rect.XMax() <= static_cast<float>(texture->Width()) &&
                      rect.YMax() <= static_cast<float>(texture->Height());
  if (!inside) {
    base::Log::Error("Sprite", "Sprite '" + name + "': the rect (" + std::to_string(rect.x) + ", " +
                                   std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
                                   std::to_string(rect.height) + ") is empty or leaves texture '" +
                                   texture->Name() + "' of " + std::to_string(texture->Width()) + "x" +
                                   std::to_string(texture->Height()));
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>(Token{}, std::move(texture), rect, pivot);
  sprite->SetName(std::move(name));
  return sprite;
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, Rect rect, Vector2 pivot, std::string name) {
  auto sprite = Make(std::move(texture), rect, pivot, std::move(name));
  if (!sprite) return nullptr;
  return AdoptAsset(std::move(sprite));
}

// Token is private to the class, so only its own code can name one, yet the constructor stays
// public because make_unique has to call it.
Sprite::Sprite(Token, Ref<Texture> texture, Rect rect, Vector2 pivot)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

void Sprite::SetBorder(const Vector4& border) {
  border_ = Vector4{std::max(border.x, 0.0f), std::max(border.y, 0.0f), std::max(border.z, 0.0f),
                    std::max(border.w, 0.0f)};
}

}  // namespace engine
