// Frame-driven timers: call back after some seconds of game time, optionally repeated; cancelled by
// handle or all at once. Driven once per frame by the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TimerHandle {
 public:
  TimerHandle() = default;
  explicit TimerHandle(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
  bool IsActive() const { return alive_ && *alive_; }
  bool IsNull() const { return !alive_; }

 private:
  friend class TimerService;
  std::shared_ptr<bool> alive_;
};

class TimerService {
 public:
  // Calls `callback` every `seconds` of game time, `repeat` times in all (0 counts as 1). With
  // `unscaled` the timer runs on unscaled time.
  TimerHandle Add(double seconds, std::function<void()> callback, int repeat = 1, bool unscaled = false);
  void Cancel(const TimerHandle& handle);
  void DestroyAll();
  size_t ActiveCount() const;

  // Runs the timers that are due at the given clocks; called by the frame loop.
  void Tick(double gameTime, double unscaledTime);

 private:
  struct Timer {
    std::shared_ptr<bool> alive;
    double interval;
    double due;
    int remaining;
    bool unscaled;
    std::function<void()> callback;
  };
  std::vector<Timer> timers_;
  double gameTime_ = 0;
  double unscaledTime_ = 0;
};

}  // namespace engine
