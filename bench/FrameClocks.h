// Clocks for the benchmarks that step frames: wall time, and the processor time of the stepping thread,
// which a busy machine does not stretch (a frame's wall time also counts the time the thread waited for a
// processor).
#pragma once

#include <time.h>

#include <chrono>

namespace bench {

inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
