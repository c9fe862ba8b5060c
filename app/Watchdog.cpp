/*
 * A thread sleeps on a condition variable until the deadline or a cancel, and the destructor joins
 * it, so `expire` cannot run after the object is gone.
 */
#include "Watchdog.h"

#include <chrono>

namespace app {

Watchdog::Watchdog(double seconds, std::function<void()> expire) {
  if (seconds <= 0) return;
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  thread_ = std::thread([this, deadline, expire = std::move(expire)] {
    std::unique_lock lock(mutex_);
    // The predicate absorbs spurious wake-ups and notices a cancel made before the wait began.
    if (!cancelled_.wait_until(lock, deadline, [this] { return cancel_; })) expire();
  });
}

Watchdog::~Watchdog() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    cancel_ = true;
  }
  cancelled_.notify_one();
  thread_.join();
}

}  // namespace app
