/*
 * Computes the current UTC time in ticks.
 */
#include "engine/Clock.h"

#include <chrono>

namespace engine {

std::int64_t Clock::UtcNowTicks() const {
  // The offset applies here too: SetUnixSeconds(100) then Advance(10'000'000) reads as Unix second
  // 101.
  if (fixedUtc_) return *fixedUtc_ + offsetTicks_;
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  auto ticks =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
          sinceEpoch);
  return kUnixEpochTicks + ticks.count() + offsetTicks_;
}

}  // namespace engine
