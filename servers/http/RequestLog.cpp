/*
 * Keeps request records in the order they were added, under one mutex. Add wakes the threads
 * blocked in WaitFor, while Records hands out a copy that later additions cannot change.
 */
#include "servers/http/RequestLog.h"

namespace servers {

const char* HttpEndingName(HttpEnding ending) {
  switch (ending) {
    case HttpEnding::Complete:
      return "complete";
    case HttpEnding::Reset:
      return "reset";
    case HttpEnding::NoReply:
      return "no-reply";
    case HttpEnding::StalledReleased:
      return "stalled-released";
    case HttpEnding::ClientClosed:
      return "client-closed";
    case HttpEnding::TimedOut:
      return "timed-out";
    case HttpEnding::ServerStopped:
      return "server-stopped";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

void RequestLog::Add(RequestRecord record) {
  {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
  }
  // Notified after the lock is released, so a woken waiter need not block on it.
  changed_.notify_all();
}

std::vector<RequestRecord> RequestLog::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

bool RequestLog::WaitFor(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate runs under the lock, before sleeping too, so records already present count.
  return changed_.wait_for(lock, timeout, [&] { return records_.size() >= count; });
}

void RequestLog::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace servers
