#include "engine/ui/Image.h"

#include <string>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/bundles/AssetReference.h"
#include "engine/math/Scalar.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Image, "engine.UI.Image");

void Image::DescribeFields(FieldList& fields) {
  fields.Add("sprite", &Image::sprite_)
      .Add("type", &Image::type_)
      .Add("preserveAspect", &Image::preserveAspect_)
      .Add("fillAmount", &Image::fillAmount_)
      .Add("fillMethod", &Image::fillMethod_)
      .Add("fillOrigin", &Image::fillOrigin_);
}

void Image::OnWake() {
  Super::OnWake();
  SetFillAmount(fillAmount_);
  if (!SetFillOrigin(fillOrigin_)) fillOrigin_ = 0;
}

void Image::SetFillAmount(float amount) {
  fillAmount_ = Clamp01(amount);
}

int Image::OriginCount(FillMethod method) {
  return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  if (fillOrigin_ >= OriginCount(method)) fillOrigin_ = 0;
}

bool Image::SetFillOrigin(int origin) {
  if (origin < 0 || origin >= OriginCount(fillMethod_)) {
    base::Log::Error(
        "Image", "node '" + GetNode().Name() + "': the fill method has no origin " + std::to_string(origin));
    return false;
  }
  fillOrigin_ = origin;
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

}  // namespace engine
