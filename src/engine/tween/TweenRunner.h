// Runs a world's tweens in the frame's tween phase. Tweens advance by the frame's game time, in the
// order they were made; a tween is first advanced in the frame after the one that made it, reads its
// start values when it starts (after its delay) and writes its end value exactly before its completion
// callback. A tween whose target object is destroyed ends quietly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class World;

namespace detail {

struct TweenState {
  struct Item {
    std::uint32_t slot = 0;
    double at = 0;
  };

  std::uint32_t generation = 1;
  bool alive = false;
  bool paused = false;
  bool started = false;
  bool nested = false;  // runs as a part of a sequence
  bool isSequence = false;
  bool completedInLoop = false;  // a part that reached its end in the sequence's current loop
  std::int64_t createdFrame = 0;
  double delay = 0;
  double duration = 0;
  double waited = 0;    // time spent in the delay
  double position = 0;  // time since the start
  double lastRendered = -1;
  int loops = 1;
  int loopIndex = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::unique_ptr<TweenTrack> track;  // null for sequences
  std::vector<Item> items;            // the parts of a sequence
  double lastAppendAt = 0;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  // Time of all loops; negative without end.
  double Total() const { return loops < 0 ? -1 : duration * loops; }
};

}  // namespace detail

class TweenRunner : public std::enable_shared_from_this<TweenRunner> {
 public:
  // Hooks into the world's tween phase; made through World::Service.
  explicit TweenRunner(World& world);
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  static TweenRunner& Of(World& world);

  TweenHandle Add(std::unique_ptr<TweenTrack> track, float duration);
  TweenHandle AddSequence();

  // Kills, without completing, the tweens (not parts of sequences) whose track targets this object.
  int KillTweensOf(const Object& target);
  void KillAll();
  void PauseAll();
  void PlayAll();
  // Tweens running on their own (not parts of sequences).
  std::size_t ActiveCount() const;

  // One pass over the tweens by `delta` seconds; the tween phase calls it with the frame's game time.
  void Advance(double delta);

 private:
  friend class TweenHandle;

  TweenHandle Make(std::unique_ptr<TweenTrack> track, float duration, bool isSequence);
  detail::TweenState* Find(std::uint32_t slot, std::uint32_t generation);
  // Writes the values of the tween at `position` seconds since its start; says whether it is complete.
  bool Render(detail::TweenState& tween, double position);
  void RenderParts(detail::TweenState& sequence, double time, bool forward);
  void RenderPart(detail::TweenState& sequence, const detail::TweenState::Item& item, double time);
  bool AddPart(detail::TweenState& sequence, const TweenHandle& part, bool join);
  void Kill(std::uint32_t slot);
  void Release(std::uint32_t slot);
  void Call(const std::function<void()>& callback, const char* what);

  World& world_;
  std::uint64_t hook_ = 0;
  std::vector<std::unique_ptr<detail::TweenState>> slots_;
  std::vector<std::uint32_t> free_;
  struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  std::vector<Entry> order_;                // tweens in the order they were made; dead entries linger
  std::vector<std::uint32_t> pendingFree_;  // killed during a pass; freed after it
  bool advancing_ = false;
  bool orderDirty_ = false;
};

}  // namespace engine
