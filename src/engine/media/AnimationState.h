// The animation state of a set-up skeleton: the tracks with their current entries and the complete and
// event notifications. It keeps what was asked and runs no animation, so the code that sets tracks and
// handlers can be read back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct SkeletonEvent {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct TrackEntry {
  int trackIndex = 0;
  std::string animationName;
  bool loop = false;
  float animationStart = 0;
  float animationEnd = 0;
  float timeScale = 1;
};

class AnimationState {
 public:
  using CompleteHandler = std::function<void(TrackEntry&)>;
  using EventHandler = std::function<void(TrackEntry&, const SkeletonEvent&)>;

  // Replaces the track's current entry; a negative track is refused (null).
  TrackEntry* SetAnimation(int trackIndex, const std::string& animationName, bool loop);
  TrackEntry* GetCurrent(int trackIndex);
  void ClearTracks() { tracks_.clear(); }

  void AddComplete(CompleteHandler handler) { complete_.push_back(std::move(handler)); }
  void AddEvent(EventHandler handler) { events_.push_back(std::move(handler)); }
  std::size_t CompleteCount() const { return complete_.size(); }
  std::size_t EventCount() const { return events_.size(); }

  // Raise the notifications as the runtime would, for hosts and tests; handlers run in the order added.
  void RaiseComplete(int trackIndex);
  void RaiseEvent(int trackIndex, const SkeletonEvent& event);

 private:
  std::map<int, TrackEntry> tracks_;
  std::vector<CompleteHandler> complete_;
  std::vector<EventHandler> events_;
};

}  // namespace engine
