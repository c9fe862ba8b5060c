/*
 * Feeds a boot timeline hand-written clock and frame readings and checks the stages and the
 * printed table. No real clock is involved, so the expected text is exact.
 */
#include "BootTimeline.h"

#include <gtest/gtest.h>

namespace {

// Each row is the difference between two neighbouring readings: the second lasts 1.5 - 0.25 =
// 1.250 s and 40 - 3 = 37 frames. Re-entering a stage under the same name gives it a row of its
// own.
TEST(BootTimelineTest, EachStageLastsUntilTheNextAndTheTotalSpansThemAll) {
  app::BootTimeline timeline;
  timeline.Enter("host set-up", {.wallSeconds = 0, .cpuSeconds = 0, .frame = 0});
  timeline.Enter("first-run unpacking", {.wallSeconds = 0.25, .cpuSeconds = 0.125, .frame = 3});
  timeline.Enter("first-run unpacking", {.wallSeconds = 1.5, .cpuSeconds = 0.5, .frame = 40});  // a retry
  timeline.Close({.wallSeconds = 2, .cpuSeconds = 1, .frame = 70});
  timeline.Close({.wallSeconds = 9, .cpuSeconds = 9, .frame = 99});  // closed already: no change
  EXPECT_EQ(timeline.Table(),
            "boot timeline                   wall        CPU  frames\n"
            "  host set-up                 0.250 s    0.125 s       3\n"
            "  first-run unpacking         1.250 s    0.375 s      37\n"
            "  first-run unpacking         0.500 s    0.500 s      30\n"
            "  total                       2.000 s    1.000 s      70\n");
}

TEST(BootTimelineTest, AnOpenStageHasNoTimeYetAndAnEmptyTimelineOnlyItsHeading) {
  app::BootTimeline timeline;
  EXPECT_EQ(timeline.Table(), "boot timeline                   wall        CPU  frames\n");
  timeline.Enter("version check", {.wallSeconds = 4, .cpuSeconds = 2, .frame = 10});
  ASSERT_EQ(timeline.Stages().size(), 1u);
  // The end equals the start reading until the next stage or Close.
  EXPECT_EQ(timeline.Stages()[0].end.frame, 10);
}

}  // namespace
