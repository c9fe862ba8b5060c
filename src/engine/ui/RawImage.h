// Shows a texture, or a part of it chosen by a uv rect, in its rect without a sprite in between: for
// pictures made at run time such as downloaded avatars.
#pragma once

#include <memory>

#include "engine/assets/Texture.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FieldList;

class RawImage : public Graphic {
  KEEL_COMPONENT(RawImage, Graphic)

 public:
  // The texture is an asset reference, resolved against the bundles open when the image is built.
  static void DescribeFields(FieldList& fields);

  const Ref<Texture>& GetTexture() const { return texture_; }
  void SetTexture(Ref<Texture> texture) {
    texture_ = std::move(texture);
    SetVerticesDirty();
  }
  const Texture* MainTexture() const override { return texture_.Get(); }
  // In texture units: (0, 0, 1, 1) is the whole texture; a negative width or height mirrors it.
  const Rect& UvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv) {
    uvRect_ = uv;
    SetVerticesDirty();
  }

  // Sizes the rect to the pixels the uv rect shows, rounded to whole pixels; without a texture the size
  // stays and this says so (logged).
  bool SetNativeSize();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
