/*
 * Gives scripts the erasing settings, the progress values and the finish event. Initialising and
 * erasing are not bound as methods, so those steps run from the component's own start and pointer
 * events, while SetCamera is the one call offered.
 */
#include <memory>

#include "client/ui/EraseHandler.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterEraseHandlerBindings(script::Binder& binder) {
  // The fields are bound directly, so a script can write the counters and isFinish as well as read
  // them.
  script::Class<EraseHandler>(binder, "EraseHandler")
      .Base<engine::Component>()
      .Field("eraseFinishEvent", &EraseHandler::eraseFinishEvent)
      .Field("brushRadius", &EraseHandler::brushRadius)
      .Field("finishPercent", &EraseHandler::finishPercent)
      .Field("drawOffset", &EraseHandler::drawOffset)
      .Field("mainCamera", &EraseHandler::mainCamera)
      .Field("isFinish", &EraseHandler::isFinish)
      .Field("eraseImage", &EraseHandler::eraseImage)
      .Field("eraseTexture", &EraseHandler::eraseTexture)
      .Field("textureWidth", &EraseHandler::textureWidth)
      .Field("textureHeight", &EraseHandler::textureHeight)
      .Field("textureLength", &EraseHandler::textureLength)
      .Field("eraseLength", &EraseHandler::eraseLength)
      .Field("mRectTransform", &EraseHandler::mRectTransform)
      .Field("tempEventPoint", &EraseHandler::tempEventPoint)
      .Field("tempLastPoint", &EraseHandler::tempLastPoint)
      .Property("pixelPos",
                [](const EraseHandler& e) {
                  // Converts the nested integer pair to the engine's vector type, as Vector2Int
                  // has no binding here; with only a getter given, the property is for reading.
                  return engine::Vector2{static_cast<float>(e.pixelPos.x), static_cast<float>(e.pixelPos.y)};
                })
      .Field("tempPercent", &EraseHandler::tempPercent)
      .Method("SetCamera", &EraseHandler::SetCamera);
}
