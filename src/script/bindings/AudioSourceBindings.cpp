/*
 * Lets scripts read and change a source's volume, clip and looping through the engine's own
 * accessors, while isPlaying has a getter alone and so only reports the playback state.
 */
#include "engine/Component.h"
#include "engine/media/AudioSource.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterAudioSourceBindings(Binder& binder) {
  using engine::AudioSource;
  Class<AudioSource>(binder, "engine.AudioSource")
      .Base<engine::Component>()
      .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
      .Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
      .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
      .Property("isPlaying", &AudioSource::IsPlaying);
}

}  // namespace script
