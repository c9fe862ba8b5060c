// The monotonic seconds that stall detection counts: the system's steady clock, which tests replace with
// one they move, so a stall of 20 seconds takes them a few frames.
#pragma once

#include <functional>

class DownloadClock {
 public:
  using Source = std::function<double()>;

  static double Now();
  // An empty source brings the steady clock back.
  static void SetSource(Source source);

 private:
  inline static Source source_;
};
