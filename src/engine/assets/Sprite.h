// A region of a texture shown as one picture: the texture, the rectangle of its pixels, a pivot and a
// name. Images draw sprites and take their native size from the rectangle. A sprite whose texture was
// destroyed has no texture.
#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/assets/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Sprite : public Asset {
  struct Token {
    explicit Token() = default;
  };

 public:
  // Null (logged) without a texture or when the rectangle is empty or leaves the texture. The rectangle
  // is checked here only: resizing the texture later does not re-check its sprites.
  static Ref<Sprite> Create(Ref<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                            std::string name = {});
  // The same checks, for an owner that adopts the sprite itself (a bundle).
  static std::unique_ptr<Sprite> Make(Ref<Texture> texture, Rect rect, Vector2 pivot, std::string name);
  Sprite(Token, Ref<Texture> texture, Rect rect, Vector2 pivot);

  static constexpr AssetKind kKind = AssetKind::Sprite;
  AssetKind Kind() const override { return kKind; }
  const Ref<Texture>& GetTexture() const { return texture_; }
  // In texture pixels, (0, 0) at the texture's bottom-left.
  const Rect& GetRect() const { return rect_; }
  // Relative to the rectangle: (0, 0) is its bottom-left corner, (1, 1) its top-right.
  const Vector2& Pivot() const { return pivot_; }
  // The nine-slice border in texture pixels: left, bottom, right, top. Negative sides count as 0.
  const Vector4& Border() const { return border_; }
  void SetBorder(const Vector4& border);

 private:
  Ref<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  Vector4 border_;
};

}  // namespace engine
