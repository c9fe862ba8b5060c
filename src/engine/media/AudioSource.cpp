#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"

namespace engine {

KEEL_REGISTER_COMPONENT(AudioSource, "engine.AudioSource");

void AudioSource::DescribeFields(FieldList& fields) {
  fields.Add("volume", &AudioSource::volume_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine
