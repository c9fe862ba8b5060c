// An audio source on a node: one clip of its own, played once or looping, and one-shot clips on top, all
// at its volume (0 to 1; a one-shot also at its own scale). The headless layer makes no sound; the source
// keeps what it was told, so that what would be heard can be read back. It sounds only while it is active
// and enabled: with playOnAwake it starts its clip on each enable, and a disable stops it. Audio runs on
// unscaled time: a one-shot sounds for its clip's length whatever the time scale.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/AudioClip.h"

namespace engine {

class FieldList;

class AudioSource : public Component {
  KEEL_COMPONENT(AudioSource, Component)

 public:
  struct OneShot {
    Ref<AudioClip> clip;
    float volumeScale = 1;
    double endTime = 0;  // unscaled seconds
  };

  static void DescribeFields(FieldList& fields);

  float Volume() const { return volume_; }
  // Kept within 0 to 1.
  void SetVolume(float volume);
  const Ref<AudioClip>& Clip() const { return clip_; }
  // A new clip takes effect at the next Play.
  void SetClip(Ref<AudioClip> clip) { clip_ = std::move(clip); }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Starts the source's clip from its beginning, also when it was paused.
  void Play();
  // Holds the source's clip where it is; one-shots sound on.
  void Pause();
  // Ends the clip and every one-shot.
  void Stop();
  // Sounds the clip once over whatever plays, at volume x volumeScale; null is ignored.
  void PlayOneShot(Ref<AudioClip> clip, float volumeScale);

  // The source's clip is sounding (started, not paused, not stopped, the source active and enabled).
  bool IsPlaying() const { return playing_ && !paused_ && IsActiveAndEnabled(); }
  bool IsPaused() const { return paused_; }
  // The one-shots whose length has not run out yet.
  std::vector<OneShot> SoundingOneShots() const;

 protected:
  // A volume read from a file skips the setter.
  void OnWake() override { SetVolume(volume_); }
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  double Now() const;

  float volume_ = 1;
  Ref<AudioClip> clip_;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool playing_ = false;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
