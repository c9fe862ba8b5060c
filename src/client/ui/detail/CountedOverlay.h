// The counted overlays' shared rules (the wait indicator, the touch mask, the network indicator): holds
// counted per overlay, and a time-out counted in units of 0.01 divided by the time scale added per
// frame in single precision until the sum reaches 1 (101 frames at time scale 1, none at time scale 0).
#pragma once

#include <algorithm>

#include "engine/Node.h"
#include "engine/Object.h"

namespace counted_overlay {

// A hold restarts the time-out and shows the overlay.
inline void Hold(int& refCount, float& showTime, float timeout, const engine::Ref<engine::Node>& overlay) {
  showTime = timeout;
  ++refCount;
  if (overlay && !overlay->ActiveSelf()) overlay->SetActive(true);
}

// A release forgets one hold; true when the overlay must go (no hold of two or more was left).
inline bool Release(int& refCount, float& showTime) {
  const int before = refCount;
  refCount = std::max(0, refCount - 1);
  if (before >= 2) return false;
  showTime = 0;
  return true;
}

// True when this frame completes a unit.
inline bool UnitPassed(float& dt, float timeScale) {
  if (timeScale > 0) dt += 0.01f / timeScale;
  if (dt < 1) return false;
  dt = 0;
  return true;
}

// Counts one unit off a running time-out; true when it ran out now.
inline bool TimedOut(float& showTime) {
  if (showTime <= 0) return false;
  showTime -= 1;
  return showTime <= 0;
}

}  // namespace counted_overlay
