// The timing the timed transforms share: a delay until the start time, then the elapsed part of the run
// time. A run time of 0 or less finishes at once.
#pragma once

#include <algorithm>

namespace timed_run {

// False while the run still waits for its start; clears `waiting` once it may go on.
inline bool Started(bool& waiting, float startTime, float now) {
  if (!waiting) return true;
  if (now < startTime) return false;
  waiting = false;
  return true;
}

// The share of the run done by now, in [0, 1]; 1 exactly once the run time has passed.
inline float Progress(float startTime, float now, float processTime) {
  if (!(processTime > 0)) return 1;
  const float t = std::min(processTime, now - startTime);
  return t >= processTime ? 1 : std::max(0.0f, t) / processTime;
}

}  // namespace timed_run
