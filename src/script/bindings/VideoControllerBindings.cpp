#include "engine/Component.h"
#include "engine/media/VideoController.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterVideoControllerBindings(Binder& binder) {
  // Movies reach the player through the resource setters.
  Class<engine::VideoController>(binder, "engine.VideoController").Base<engine::Component>();
}

}  // namespace script
