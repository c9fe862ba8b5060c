#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterCameraBindings(Binder& binder) {
  using engine::Camera;
  // Screen points in pixels, (0, 0) at the bottom-left; a screen point's z is the distance in front.
  Class<Camera>(binder, "engine.Camera")
      .Base<engine::Component>()
      .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
      .Property("pixelRect", &Camera::PixelRect)
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint);
}

}  // namespace script
