// Wall clock in 100-nanosecond ticks since 0001-01-01, as the client's time helpers count. Tests fix it
// or shift it; the host leaves it on the system clock.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Clock {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t UtcNowTicks() const;
  std::int64_t LocalNowTicks() const { return UtcNowTicks() + localOffsetTicks_; }

  void SetFixedUtcTicks(std::int64_t ticks) { fixedUtc_ = ticks; }
  void SetUnixSeconds(std::int64_t seconds) { fixedUtc_ = kUnixEpochTicks + seconds * kTicksPerSecond; }
  void Advance(std::int64_t ticks) { offsetTicks_ += ticks; }
  void SetLocalOffsetSeconds(std::int64_t seconds) { localOffsetTicks_ = seconds * kTicksPerSecond; }
  void UseSystemClock() {
    fixedUtc_.reset();
    offsetTicks_ = 0;
  }

 private:
  std::optional<std::int64_t> fixedUtc_;
  std::int64_t offsetTicks_ = 0;
  std::int64_t localOffsetTicks_ = 0;
};

}  // namespace engine
