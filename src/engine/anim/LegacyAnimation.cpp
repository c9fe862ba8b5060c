/*
 * Both Play overloads change the playing clip and the count only after their check passes, so a
 * refused call leaves the earlier clip in place.
 */
#include "engine/anim/LegacyAnimation.h"

#include <algorithm>

#include "engine/Fields.h"

namespace engine {

KEEL_REGISTER_COMPONENT(LegacyAnimation, "engine.Animation");

void LegacyAnimation::DescribeFields(FieldList& fields) {
  fields.Add("clip", &LegacyAnimation::defaultClip_).Add("clips", &LegacyAnimation::clips_);
}

bool LegacyAnimation::Play() {
  if (defaultClip_.empty()) return false;
  playing_ = defaultClip_;
  ++playCount_;
  return true;
}

bool LegacyAnimation::Play(const std::string& clipName) {
  if (!HasClip(clipName)) return false;
  playing_ = clipName;
  ++playCount_;
  return true;
}

void LegacyAnimation::AddClip(const std::string& name) {
  if (!HasClip(name)) clips_.push_back(name);
}

bool LegacyAnimation::HasClip(const std::string& name) const {
  // The default clip counts as present even when the list lacks it, so Play accepts its name and
  // AddClip does not add it.
  return name == defaultClip_ || std::find(clips_.begin(), clips_.end(), name) != clips_.end();
}

}  // namespace engine
