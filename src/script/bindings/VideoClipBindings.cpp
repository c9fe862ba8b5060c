/*
 * Makes the video clip a script class whose members all come from the asset class.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/VideoClip.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterVideoClipBindings(Binder& binder) {
  Class<engine::VideoClip>(binder, "engine.VideoClip").Base<engine::Asset>();
}

}  // namespace script
