// Every message of the process's log, handed to subscribers with its level and the native call stack at
// the point it was written; a subscription lasts for the rest of the process. A message written on the
// main thread reaches the subscribers at once, after the log's sinks. One written by another thread waits
// in a locked queue until the main thread hands it over: at the start of its next frame (World::Step) or
// before its own next message, so the subscribers always see messages one at a time, on the main thread.
// A message that a subscriber writes while it is told of another follows once that delivery has ended.
#pragma once

#include <functional>
#include <string>

#include "base/Log.h"

namespace engine {

class LogMessages {
 public:
  // `message` is the line as the log writes it ("Domain: text"); `stackTrace` one frame per line,
  // innermost first.
  using Subscriber =
      std::function<void(const std::string& message, const std::string& stackTrace, base::LogLevel level)>;

  // Main thread only. A subscriber that throws is logged; the others are still told.
  static void Subscribe(Subscriber subscriber);

  // Hands the messages other threads wrote to the subscribers; the frame loop calls it first in each
  // frame. Does nothing off the main thread or during a delivery.
  static void DeliverPending();
};

}  // namespace engine
