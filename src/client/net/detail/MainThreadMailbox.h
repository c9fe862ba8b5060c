// Work that other threads hand to the main thread: posted from any thread, run in the asynchronous-
// operation phase of the next frame of the world it belongs to. Jobs posted after that world is gone
// never run.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/World.h"

namespace net::detail {

class MainThreadMailbox {
 public:
  // The mailbox of the current world, made on first use. Main thread.
  static std::shared_ptr<MainThreadMailbox> ForCurrentWorld();

  // Any thread.
  void Post(std::function<void()> job);

 private:
  void RunPosted();

  std::mutex mutex_;
  std::vector<std::function<void()>> jobs_;
};

}  // namespace net::detail
