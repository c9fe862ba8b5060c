/*
 * Runs callbacks against two clocks, game time and unscaled time, which Tick stores and Add reads.
 * Handle and timer share one alive flag: cancelling only clears it, and the next Tick skips the
 * entry and then erases it.
 */
#include "engine/TimerService.h"

#include <algorithm>

#include "base/Log.h"

namespace engine {

TimerHandle TimerService::Add(double seconds, std::function<void()> callback, int repeat, bool unscaled) {
  auto alive = std::make_shared<bool>(true);
  // Due times count from the last Tick: with the clock at 10, a timer of 2 seconds is due at 12.
  double now = unscaled ? unscaledTime_ : gameTime_;
  timers_.push_back(Timer{alive, seconds, now + seconds, std::max(repeat, 1), unscaled, std::move(callback)});
  return TimerHandle(alive);
}

void TimerService::Cancel(const TimerHandle& handle) {
  if (handle.alive_) *handle.alive_ = false;
}

void TimerService::DestroyAll() {
  for (auto& t : timers_) *t.alive = false;
  timers_.clear();
}

size_t TimerService::ActiveCount() const {
  return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return *t.alive; });
}

void TimerService::Tick(double gameTime, double unscaledTime) {
  gameTime_ = gameTime;
  unscaledTime_ = unscaledTime;
  // Callbacks may add or cancel timers: walk by index over the timers that existed before this tick.
  const size_t count = timers_.size();
  for (size_t i = 0; i < count && i < timers_.size(); ++i) {
    if (!*timers_[i].alive) continue;
    const double now = timers_[i].unscaled ? unscaledTime : gameTime;
    if (now < timers_[i].due) continue;
    auto callback = timers_[i].callback;  // the vector may grow inside the callback
    if (--timers_[i].remaining <= 0) {
      *timers_[i].alive = false;
    } else {
      // Advances from the old due time, not from now, so repeats do not drift. A late timer
      // catches up one call per tick: due at 1.0 with interval 0.5 and ticked at 2.2, it runs once
      // and is next due at 1.5.
      timers_[i].due += timers_[i].interval;
    }
    base::CallLogged("TimerService", callback, "Timer callback");
  }
  std::erase_if(timers_, [](const Timer& t) { return !*t.alive; });
}

}  // namespace engine
