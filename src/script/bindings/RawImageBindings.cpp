/*
 * Registers RawImage with the script binder as engine.UI.RawImage on top of Graphic, with its
 * texture, its UV rectangle and the SetNativeSize method.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterRawImageBindings(Binder& binder) {
  using engine::RawImage;
  Class<RawImage>(binder, "engine.UI.RawImage")
      .Base<engine::Graphic>()
      .Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
      .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect)
      .Method("SetNativeSize", &RawImage::SetNativeSize);
}

}  // namespace script
