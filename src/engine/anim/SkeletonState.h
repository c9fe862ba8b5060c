// What a skeletal animation holds once it is initialised from its data: the tracks with their current
// entries and the complete and event notifications. It keeps what was asked and runs no animation, so
// the UI code that sets tracks and handlers can be read back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/assets/SkeletonData.h"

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

// The part that the world-space and the UI variants share.
class SkeletonRecord {
 public:
  Ref<SkeletonData> skeletonDataAsset;
  std::string initialSkinName;
  float timeScale = 1;

  // Null until Initialize; a data-less skeleton stays without state.
  AnimationState* State() const { return state_.get(); }
  // Builds the state from the data; without `overwrite` a state that exists is kept.
  void Initialize(bool overwrite);
  // Drops the state, as before the first Initialize.
  void Clear() { state_.reset(); }
  int InitializeCount() const { return initializeCount_; }

 private:
  std::unique_ptr<AnimationState> state_;
  int initializeCount_ = 0;
};

}  // namespace engine
