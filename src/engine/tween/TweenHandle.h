// Names one tween of a world's tween runner. A handle checks the generation of its slot, so once the
// tween has completed or been killed every call on it is a no-op and IsActive reads false, even when the
// slot already runs a newer tween. Settings return the handle for chaining.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class TweenRunner;
namespace detail {
struct TweenState;
}

class TweenHandle {
 public:
  TweenHandle() = default;

  // Not yet completed or killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  bool IsSequence() const;
  // Seconds of one loop, and of game time advanced since the tween was made (its delay included).
  float Duration() const;
  float Elapsed() const;

  TweenHandle& SetEase(Ease ease);
  // Seconds before the tween starts; only before it started.
  TweenHandle& SetDelay(float seconds);
  // Plays `loops` times in all; -1 without end.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Called after each advance that wrote values, the last included.
  TweenHandle& OnUpdate(std::function<void()> callback);
  // Called once the end value is written; the handle reads inactive by then.
  TweenHandle& OnComplete(std::function<void()> callback);

  // Sequences: Append places a tween after everything so far, Join at the start of the tween appended
  // last, AppendInterval adds a pause. The tween then runs only as a part of the sequence. A sequence,
  // a tween that is already part of one, or one that started on its own is refused (logged).
  TweenHandle& Append(const TweenHandle& tween);
  TweenHandle& Join(const TweenHandle& tween);
  TweenHandle& AppendInterval(float seconds);

  // Ends the tween where it is, without its end value or completion callback.
  void Kill();
  void Pause();
  void Play();

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a.slot_ == b.slot_ && a.generation_ == b.generation_ && !a.runner_.owner_before(b.runner_) &&
           !b.runner_.owner_before(a.runner_);
  }

 private:
  friend class TweenRunner;
  TweenHandle(std::weak_ptr<TweenRunner> runner, std::uint32_t slot, std::uint32_t generation)
      : runner_(std::move(runner)), slot_(slot), generation_(generation) {}
  // The live state, or null (with no runner locked) for a dead handle.
  detail::TweenState* State(std::shared_ptr<TweenRunner>& keep) const;

  std::weak_ptr<TweenRunner> runner_;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
