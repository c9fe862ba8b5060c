// The clip-list animation component of older content: a default clip and named clips that it plays one
// at a time. It records what it was asked to play; it moves nothing by itself.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class FieldList;

class LegacyAnimation : public Component {
  KEEL_COMPONENT(LegacyAnimation, Component)

 public:
  static void DescribeFields(FieldList& fields);

  // Plays the default clip; false when there is none.
  bool Play();
  // Plays the named clip; false, and nothing changes, when the component has no clip of that name.
  bool Play(const std::string& clipName);
  void Stop() { playing_.clear(); }

  bool IsPlaying() const { return !playing_.empty(); }
  const std::string& Playing() const { return playing_; }
  int PlayCount() const { return playCount_; }

  const std::string& DefaultClip() const { return defaultClip_; }
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  const std::vector<std::string>& Clips() const { return clips_; }
  void AddClip(const std::string& name);
  bool HasClip(const std::string& name) const;

 private:
  std::string defaultClip_;
  std::vector<std::string> clips_;
  std::string playing_;
  int playCount_ = 0;
};

}  // namespace engine
