/*
 * Derives Unix time from the world's wall clock, reads game time from the world, and splits second
 * counts into hours, minutes and seconds.
 */
#include "client/core/TimeUtil.h"

#include "base/Format.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(TimeUtil, Hotfix0_get_time);
KEEL_REGISTER_HOTFIX(TimeUtil, Hotfix0_get_mstime);
KEEL_REGISTER_HOTFIX(TimeUtil, Hotfix0_get_ftime);
KEEL_REGISTER_HOTFIX(TimeUtil, Hotfix0_GetDownTime);
// The digit tells the overloads apart: 0 is the one returning a DownTime, 1 the one returning
// text.
KEEL_REGISTER_HOTFIX(TimeUtil, Hotfix1_GetDownTime);
KEEL_REGISTER_HOTFIX(TimeUtil, Hotfix0_IsInTimeByDateTime);

namespace {

std::int64_t UnixTicks() {
  return engine::World::Current().WallClock().UtcNowTicks() - engine::Clock::kUnixEpochTicks;
}

}  // namespace

std::int64_t TimeUtil::time() {
  KEEL_HOTFIX_STATIC(TimeUtil, Hotfix0_get_time);
  return UnixTicks() / engine::Clock::kTicksPerSecond;
}

std::int64_t TimeUtil::mstime() {
  KEEL_HOTFIX_STATIC(TimeUtil, Hotfix0_get_mstime);
  // A millisecond has 10'000 ticks, so 25'000 ticks give 2.
  return UnixTicks() / 10'000;
}

float TimeUtil::ftime() {
  KEEL_HOTFIX_STATIC(TimeUtil, Hotfix0_get_ftime);
  return static_cast<float>(engine::World::Current().GetTime().time);
}

TimeUtil::DownTime TimeUtil::GetDownTime(std::uint32_t time) {
  KEEL_HOTFIX_STATIC(TimeUtil, Hotfix0_GetDownTime, time);
  // Hours do not wrap into days: 90061 gives 25 h, 1 m, 1 s.
  return DownTime{time / 3600, time % 3600 / 60, time % 60};
}

std::string TimeUtil::GetDownTime(std::int64_t time, std::string_view format) {
  KEEL_HOTFIX_STATIC(TimeUtil, Hotfix1_GetDownTime, time, format);
  // Division truncates toward zero, so a negative time puts its sign on each nonzero part: -61
  // fills in 0, -1 and -1.
  return base::Format(format, time / 3600, time % 3600 / 60, time % 60);
}

bool TimeUtil::IsInTimeByDateTime(std::int64_t t, int second) {
  KEEL_HOTFIX_STATIC(TimeUtil, Hotfix0_IsInTimeByDateTime, t, second);
  // Widening before the multiplication keeps the tick count from overflowing an int.
  const std::int64_t ticks = static_cast<std::int64_t>(second) * engine::Clock::kTicksPerSecond;
  return engine::World::Current().WallClock().LocalNowTicks() - ticks > t;
}
