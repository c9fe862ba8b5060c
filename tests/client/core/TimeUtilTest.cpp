/*
 * Checks time conversions against a wall clock that the tests set themselves: Unix time in seconds
 * and milliseconds, countdowns split into hours, minutes and seconds, and whether a date lies more
 * than a given number of seconds before local now. The countdown tests are plain arithmetic and
 * run without a world; the others set or advance the clocks of one. The last test reads game time,
 * which follows the time scale.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "ClientStatics.h"
#include "client/core/TimeUtil.h"
#include "engine/Clock.h"

namespace keel::test {
namespace {

using engine::Clock;

struct UnixCase {
  const char* name;
  std::int64_t utcTicks;
  std::int64_t seconds;
  std::int64_t milliseconds;
};

void PrintTo(const UnixCase& c, std::ostream* os) {
  *os << c.name;
}

class TimeUtilUnixTest : public ClientTest, public ::testing::WithParamInterface<UnixCase> {};

TEST_P(TimeUtilUnixTest, CountsWholeUnitsSinceTheEpoch) {
  const UnixCase& c = GetParam();
  world().WallClock().SetFixedUtcTicks(c.utcTicks);
  EXPECT_EQ(TimeUtil::time(), c.seconds);
  EXPECT_EQ(TimeUtil::mstime(), c.milliseconds);
}

// A second has 10,000,000 ticks. So 15,000,000 ticks before the epoch are -1.5 s, which gives -1
// whole second and -1500 ms.
INSTANTIATE_TEST_SUITE_P(
    Clock, TimeUtilUnixTest,
    ::testing::Values(UnixCase{"epoch", Clock::kUnixEpochTicks, 0, 0},
                      UnixCase{"whole_seconds",
                               Clock::kUnixEpochTicks + 1'700'000'000 * Clock::kTicksPerSecond, 1'700'000'000,
                               1'700'000'000'000},
                      // 123.4567891 s: both units truncate.
                      UnixCase{"fractions_truncate", Clock::kUnixEpochTicks + 1'234'567'891, 123, 123'456},
                      // Before 1970 the division truncates toward zero.
                      UnixCase{"before_epoch", Clock::kUnixEpochTicks - 15'000'000, -1, -1'500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeUtilDownTimeTest, SplitsIntoHoursMinutesAndSeconds) {
  struct Case {
    std::uint32_t time;
    TimeUtil::DownTime expected;
  };
  // Hours are not carried into days: 90061 s is 25 h, 1 min and 1 s. The largest 32-bit count,
  // 4294967295 s, leaves 1695 s after 1193046 h, which is 28 min and 15 s.
  for (const Case& c :
       {Case{0, {0, 0, 0}}, Case{59, {0, 0, 59}}, Case{3600, {1, 0, 0}}, Case{3661, {1, 1, 1}},
        Case{90061, {25, 1, 1}}, Case{UINT32_MAX, {1193046, 28, 15}}}) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(TimeUtil::GetDownTime(c.time), c.expected);
  }
}

TEST(TimeUtilDownTimeTest, FillsTheFormat) {
  struct Case {
    std::int64_t time;
    const char* format;
    const char* expected;
  };
  // The formatting overload takes signed 64-bit seconds, so 10,000,000,000 s gives 2777777 h
  // without wrapping. A negative time carries its sign into each part, since division and
  // remainder both truncate toward zero: -3725 s is -1 h, -2 min and -5 s.
  for (const Case& c : {Case{3725, "{0}:{1:D2}:{2:D2}", "1:02:05"}, Case{90000, "{0}h{1}m{2}s", "25h0m0s"},
                        Case{59, "{2}", "59"}, Case{-3725, "{0} {1} {2}", "-1 -2 -5"},
                        Case{10'000'000'000, "{0}", "2777777"}}) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(TimeUtil::GetDownTime(c.time, c.format), c.expected);
  }
}

using TimeUtilTest = ClientTest;

TEST_F(TimeUtilTest, IsInTimeByDateTimeComparesWithLocalTimeSecondsAgo) {
  world().WallClock().SetUnixSeconds(1'700'000'000);
  // With the offset, local and UTC time differ by eight hours, so a comparison with the wrong one
  // changes a result below.
  world().WallClock().SetLocalOffsetSeconds(8 * 3600);
  const std::int64_t localNow = world().WallClock().LocalNowTicks();
  const std::int64_t hourAgo = localNow - 3600 * Clock::kTicksPerSecond;

  // The date must be strictly earlier than local now minus the seconds. An hour-old date passes
  // with 3599, but with 3600 both sides are equal and the result is false.
  EXPECT_TRUE(TimeUtil::IsInTimeByDateTime(hourAgo, 3599));
  EXPECT_FALSE(TimeUtil::IsInTimeByDateTime(hourAgo, 3600));
  EXPECT_FALSE(TimeUtil::IsInTimeByDateTime(hourAgo, 3601));
  // The UTC hour ago lies eight hours earlier than the local one.
  EXPECT_TRUE(
      TimeUtil::IsInTimeByDateTime(world().WallClock().UtcNowTicks() - 3600 * Clock::kTicksPerSecond, 3601));

  // Seconds times ticks leaves 32 bits: about 68 years back, still after a date 70 years back.
  const std::int64_t seventyYearsAgo = localNow - std::int64_t{70} * 365 * 86400 * Clock::kTicksPerSecond;
  EXPECT_TRUE(TimeUtil::IsInTimeByDateTime(seventyYearsAgo, INT_MAX));
  // A negative count looks ahead: 68 years from now is later than now.
  EXPECT_TRUE(TimeUtil::IsInTimeByDateTime(localNow, INT_MIN));
}

TEST_F(TimeUtilTest, FtimeIsGameTime) {
  world().SetTimeScale(0.5);
  // Ten frames of 0.02 s at half speed add up to 0.1 s.
  Step(10);
  EXPECT_NEAR(TimeUtil::ftime(), 0.1f, 1e-6f);
}

}  // namespace
}  // namespace keel::test
