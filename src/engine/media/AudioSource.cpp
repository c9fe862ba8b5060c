/*
 * Tracks what a source would be playing as two flags for its own clip and a list of one-shots with
 * end times. Enabling may start the clip, and Stop clears both flags and the list. One-shots
 * expire by comparison with the world's unscaled clock, with no update per frame.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/bundles/AssetReference.h"

namespace engine {

KEEL_REGISTER_COMPONENT(AudioSource, "engine.AudioSource");

void AudioSource::DescribeFields(FieldList& fields) {
  fields.Add("volume", &AudioSource::volume_)
      .Add("clip", &AudioSource::clip_)
      .Add("loop", &AudioSource::loop_)
      .Add("playOnAwake", &AudioSource::playOnAwake_);
}

void AudioSource::SetVolume(float volume) {
  // NaN is handled apart because std::clamp would hand it back unchanged.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::Play() {
  playing_ = true;
  paused_ = false;
}

void AudioSource::Pause() {
  // Ignored unless started, so a stopped source never reads as paused.
  if (playing_) paused_ = true;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  if (!IsActiveAndEnabled()) {
    base::Log::Warning("AudioSource",
                       "PlayOneShot: the source on '{0}' is not active and enabled; not played",
                       GetNode().Name());
    return;
  }
  const double now = Now();
  // Ended one-shots go here rather than in a frame hook: a source that no longer plays costs nothing.
  std::erase_if(oneShots_, [now](const OneShot& shot) { return shot.endTime <= now || !shot.clip; });
  // Read before the clip is moved into the list, since the move comes ahead of the end time in the
  // braces. A 2 second clip started at 10 ends at 12.
  const double length = clip->Length();
  oneShots_.push_back({std::move(clip), volumeScale, now + length});
}

std::vector<AudioSource::OneShot> AudioSource::SoundingOneShots() const {
  std::vector<OneShot> sounding;
  const double now = Now();
  for (const OneShot& shot : oneShots_) {
    // The reverse of the pruning test in PlayOneShot: ended shots may still be in the list, and
    // this const method skips them instead of erasing.
    if (shot.clip && shot.endTime > now) sounding.push_back(shot);
  }
  return sounding;
}

double AudioSource::Now() const {
  return GetWorld().GetTime().unscaledTime;
}

}  // namespace engine
