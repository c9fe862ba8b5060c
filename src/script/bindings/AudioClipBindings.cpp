/*
 * Exposes audio clips to scripts as a kind of asset whose length can be read but not assigned.
 */
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterAudioClipBindings(Binder& binder) {
  Class<engine::AudioClip>(binder, "engine.AudioClip")
      .Base<engine::Asset>()
      .Property("length", &engine::AudioClip::Length);
}

}  // namespace script
