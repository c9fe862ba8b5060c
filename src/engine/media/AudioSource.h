// An audio source on a node: it plays while it is active and enabled, at its volume (0 to 1). The
// headless layer makes no sound; the source keeps its volume and says whether it would be playing.
#pragma once

#include "engine/Component.h"

namespace engine {

class FieldList;

class AudioSource : public Component {
  KEEL_COMPONENT(AudioSource, Component)

 public:
  static void DescribeFields(FieldList& fields);

  float Volume() const { return volume_; }
  // Kept within 0 to 1.
  void SetVolume(float volume);
  bool IsPlaying() const { return IsActiveAndEnabled(); }

 protected:
  // A volume read from a file skips the setter.
  void OnWake() override { SetVolume(volume_); }

 private:
  float volume_ = 1;
};

}  // namespace engine
