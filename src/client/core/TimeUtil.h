// Unix time from the engine's wall clock, game time, and countdown splitting for the scripts. Every
// member carries a hot-fix hook.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class TimeUtil {
 public:
  // Left for the scripts, which keep their date and time texts here.
  inline static std::string sz_yy, sz_mm, sz_dd, sz_dd1, sz_h, sz_m, sz_s;

  // Hours, minutes and seconds of a countdown.
  struct DownTime {
    std::uint32_t h = 0;
    std::uint32_t m = 0;
    std::uint32_t s = 0;
    friend bool operator==(const DownTime&, const DownTime&) = default;
  };

  // Whole Unix seconds and milliseconds of the wall clock, truncated.
  static std::int64_t time();
  static std::int64_t mstime();
  // Game seconds since the application started.
  static float ftime();

  static DownTime GetDownTime(std::uint32_t time);
  // `format` filled with {0} hours, {1} minutes and {2} seconds of `time` seconds.
  static std::string GetDownTime(std::int64_t time, std::string_view format);

  // Whether the local time `second` seconds ago is later than `t` (local ticks since 0001-01-01).
  static bool IsInTimeByDateTime(std::int64_t t, int second);

  KEEL_HOTFIX_SLOT(Hotfix0_get_time, std::int64_t());
  KEEL_HOTFIX_SLOT(Hotfix0_get_mstime, std::int64_t());
  KEEL_HOTFIX_SLOT(Hotfix0_get_ftime, float());
  KEEL_HOTFIX_SLOT(Hotfix0_GetDownTime, DownTime(std::uint32_t));
  KEEL_HOTFIX_SLOT(Hotfix1_GetDownTime, std::string(std::int64_t, std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_IsInTimeByDateTime, bool(std::int64_t, int));
};

void RegisterTimeUtilBindings(script::Binder& binder);
