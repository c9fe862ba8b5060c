/*
 * Counts units under a mutex: a waiter takes all it asked for or, on time-out, none, and producing
 * wakes one waiter.
 */
#include "client/net/tcp/QoSemaphore.h"

namespace Networks {

bool QoSemaphore::WaitResource(int count, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mResourceObj);
  if (!mAvailable.wait_for(lock, timeout, [&] { return mResource >= count; })) return false;
  mResource -= count;
  return true;
}

void QoSemaphore::ProduceResrouce(int count) {
  {
    std::lock_guard lock(mResourceObj);
    mResource += count;
  }
  mAvailable.notify_one();
}

}  // namespace Networks
