#include "engine/ui/Image.h"

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/math/Scalar.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Image, "engine.UI.Image");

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
    Log::Error("Image of node '" + GetNode().Name() + "': the fill method has no origin " +
               std::to_string(origin));
    return false;
  }
  fillOrigin_ = origin;
  return true;
}

bool Image::SetNativeSize() {
  if (!sprite_) {
    Log::Warning("Image of node '" + GetNode().Name() + "' has no sprite to take its native size from");
    return false;
  }
  SizeRectTo(sprite_->GetRect().Size());
  return true;
}

}  // namespace engine
