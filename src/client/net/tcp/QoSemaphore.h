// A counting semaphore between the main thread, which produces a unit per queued frame, and the send
// thread, which waits for one. The test and the wait happen under one lock, so no unit is lost.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Networks {

class QoSemaphore {
 public:
  // Waits until `count` units are there and takes them; false when the time-out passed first.
  bool WaitResource(int count, std::chrono::milliseconds timeout);
  void ProduceResrouce(int count = 1);

 private:
  int mResource = 0;
  std::mutex mResourceObj;
  std::condition_variable mAvailable;
};

}  // namespace Networks
