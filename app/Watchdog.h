// Ends a `keel lua` run that takes too long, whatever the main thread is doing (a script loop in
// main.LuaStart never returns to the frame loop): once the wall-clock time has passed, it calls `expire`
// on its own thread. Destroying it first cancels it.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

class Watchdog {
 public:
  // No limit for 0 seconds.
  Watchdog(double seconds, std::function<void()> expire);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable cancelled_;
  bool cancel_ = false;
  std::thread thread_;
};

}  // namespace app
