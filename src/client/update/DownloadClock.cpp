/*
 * Answers the time in seconds, with fractions, from the source that was set, else from the steady
 * clock.
 */
#include "client/update/DownloadClock.h"

#include <chrono>
#include <utility>

double DownloadClock::Now() {
  if (source_) return source_();
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void DownloadClock::SetSource(Source source) {
  source_ = std::move(source);
}
