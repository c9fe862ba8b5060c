/*
 * Keeps one entry per track and passes it, by reference, to the handlers when a notification is
 * raised; a track without an entry raises nothing.
 */
#include "engine/media/AnimationState.h"

namespace engine {

TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
  if (trackIndex < 0) return nullptr;
  TrackEntry& entry = tracks_[trackIndex];
  // Resets timeScale and the start and end times too. The map slot is reused, so a pointer from an
  // earlier call now sees the new entry.
  entry = TrackEntry{};
  entry.trackIndex = trackIndex;
  entry.animationName = animationName;
  entry.loop = loop;
  return &entry;
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) {
  auto found = tracks_.find(trackIndex);
  return found == tracks_.end() ? nullptr : &found->second;
}

void AnimationState::RaiseComplete(int trackIndex) {
  TrackEntry* entry = GetCurrent(trackIndex);
  if (!entry) return;
  // Looping over a copy lets a handler add another without invalidating the iteration; the added
  // one first runs at the next raise.
  const auto handlers = complete_;
  for (const auto& handler : handlers) handler(*entry);
}

void AnimationState::RaiseEvent(int trackIndex, const SkeletonEvent& event) {
  TrackEntry* entry = GetCurrent(trackIndex);
  if (!entry) return;
  const auto handlers = events_;
  for (const auto& handler : handlers) handler(*entry, event);
}

}  // namespace engine
