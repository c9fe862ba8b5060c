#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterRawImageBindings(Binder& binder) {
  using engine::RawImage;
  // Textures are not bound yet: nothing hands scripts a texture to set.
  Class<RawImage>(binder, "engine.UI.RawImage")
      .Base<engine::Graphic>()
      .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect)
      .Method("SetNativeSize", &RawImage::SetNativeSize);
}

}  // namespace script
