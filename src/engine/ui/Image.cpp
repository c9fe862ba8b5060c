/*
 * Turns the sprite, the rect and the fill settings into a Look and hands it to the image_mesh
 * function that matches the image type. The setters mark the mesh dirty, and OnPopulateMesh reads
 * the fields when the graphic next builds its mesh. The fill origin is only meaningful together
 * with the fill method, so whatever changes one has to check it against the other.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/bundles/AssetReference.h"
#include "engine/math/Scalar.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Image, "engine.UI.Image");

void Image::DescribeFields(FieldList& fields) {
  fields.Add("sprite", &Image::sprite_)
      .Add("type", &Image::type_)
      .Add("preserveAspect", &Image::preserveAspect_)
      .Add("fillAmount", &Image::fillAmount_)
      .Add("fillMethod", &Image::fillMethod_)
      .Add("fillOrigin", &Image::fillOrigin_)
      .Add("fillClockwise", &Image::fillClockwise_);
}

void Image::OnWake() {
  Super::OnWake();
  SetFillAmount(fillAmount_);
  // The refusal also logs an error with the node's name, so a bad stored origin does not vanish
  // silently.
  if (!SetFillOrigin(fillOrigin_)) fillOrigin_ = 0;
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = Clamp01(amount);
  SetVerticesDirty();
}

int Image::OriginCount(FillMethod method) {
  return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  // An origin both methods have is kept, though it may name another edge: 1 is right for
  // horizontal and top for vertical.
  if (fillOrigin_ >= OriginCount(method)) fillOrigin_ = 0;
  SetVerticesDirty();
}

bool Image::SetFillOrigin(int origin) {
  if (origin < 0 || origin >= OriginCount(fillMethod_)) {
    base::Log::Error(
        "Image", "node '" + GetNode().Name() + "': the fill method has no origin " + std::to_string(origin));
    return false;
  }
  fillOrigin_ = origin;
  SetVerticesDirty();
  return true;
}

bool Image::SetNativeSize() {
  if (!sprite_) {
    base::Log::Warning("Image", "node '" + GetNode().Name() + "' has no sprite to take its native size from");
    return false;
  }
  SizeRectTo(sprite_->GetRect().Size());
  return true;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  // Starts with the full texture range, which stays in use when there is no sprite or texture.
  image_mesh::Look look{GetRectTransform().LocalRect(), Rect{0, 0, 1, 1}, GetColor()};
  Vector4 border;
  Vector4 uvBorder;
  if (sprite_ && sprite_->GetTexture()) {
    const Rect texel = sprite_->GetRect();
    // At least 1, so that an empty texture does not divide by zero below. A sprite at x 64 in a
    // texture 256 wide starts at u 0.25.
    const float tw = static_cast<float>(std::max(sprite_->GetTexture()->Width(), 1));
    const float th = static_cast<float>(std::max(sprite_->GetTexture()->Height(), 1));
    look.uv = Rect{texel.x / tw, texel.y / th, texel.width / tw, texel.height / th};
    border = sprite_->Border();
    // The border runs left, bottom, right, top, so x and z scale with the width, y and w with the
    // height.
    uvBorder = Vector4{border.x / tw, border.y / th, border.z / tw, border.w / th};
    // Sliced images are left out because they fill the whole rect by stretching their middle
    // parts.
    if (preserveAspect_ && texel.width > 0 && texel.height > 0 && type_ != ImageType::Sliced) {
      const Vector2 pivot = GetRectTransform().Pivot();
      Rect& r = look.rect;
      const float aspect = texel.width / texel.height;
      // A rect wider than the sprite loses width, otherwise height. A square sprite in a 200 by
      // 100 rect becomes 100 wide and, with pivot 0.5, moves 50 to the right, so the pivot point
      // stays where it was.
      if (r.width / std::max(r.height, 1e-6f) > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
      } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
      }
    }
  }
  switch (type_) {
    case ImageType::Simple:
      image_mesh::Simple(vh, look);
      break;
    case ImageType::Sliced:
      image_mesh::Sliced(vh, look, border, uvBorder);
      break;
    case ImageType::Filled:
      if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        image_mesh::AxisFill(vh, look, fillMethod_ == FillMethod::Vertical, fillOrigin_, fillAmount_);
      } else {
        const int degrees = fillMethod_ == FillMethod::Radial90    ? 90
                            : fillMethod_ == FillMethod::Radial180 ? 180
                                                                   : 360;
        // The origin is used as an index into tables of four, so it must lie in 0-3; SetFillOrigin
        // and OnWake check it.
        image_mesh::RadialFill(vh, look, degrees, fillOrigin_, fillClockwise_, fillAmount_);
      }
      break;
  }
}

}  // namespace engine
