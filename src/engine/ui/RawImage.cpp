/*
 * Draws the texture as one simple mesh over the node's local rect, using the uv rect and the
 * graphic's colour, and can size the node from the texture's pixels.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/bundles/AssetReference.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

KEEL_REGISTER_COMPONENT(RawImage, "engine.UI.RawImage");

void RawImage::DescribeFields(FieldList& fields) {
  fields.Add("texture", &RawImage::texture_).Add("uvRect", &RawImage::uvRect_);
}

bool RawImage::SetNativeSize() {
  if (!texture_) {
    base::Log::Warning("RawImage",
                       "node '" + GetNode().Name() + "' has no texture to take its native size from");
    return false;
  }
  // The sign of the uv size only mirrors, so it is dropped: a 256-pixel texture with uv width -0.5
  // gives 128.
  const float w = std::round(static_cast<float>(texture_->Width()) * std::abs(uvRect_.width));
  const float h = std::round(static_cast<float>(texture_->Height()) * std::abs(uvRect_.height));
  SizeRectTo({w, h});
  return true;
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  image_mesh::Simple(vh, {GetRectTransform().LocalRect(), uvRect_, GetColor()});
}

}  // namespace engine
