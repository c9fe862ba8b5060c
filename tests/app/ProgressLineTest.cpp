/*
 * Checks the text shown while a start-up stage makes progress. The parameterized cases compare one
 * formatted line in full; the fixture tests send reports through ProgressReporter and Console and
 * read back what reached the stream. Time comes from a variable the tests set, so periods and
 * speeds are exact and nothing sleeps. The console's second argument picks the mode: with true a
 * line is rewritten in place after a carriage return, with false plain lines come out at a slower
 * pace.
 */
#include "ProgressLine.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"

namespace {

struct LineCase {
  std::string name;
  BootProgress progress;
  double speed;
  std::string line;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name;
}

class ProgressLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ProgressLineTest, ShowsPercentBytesSpeedAndFiles) {
  EXPECT_EQ(app::FormatProgressLine("update download", GetParam().progress, GetParam().speed),
            GetParam().line);
}

// The percentage follows the bytes when their total is set: 3 of 12 MiB gives 25.0%, although 120
// of 300 files would give 40.0%. With bytesTotal left at its default the files decide, so 1 of 3
// gives 33.3%.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressLineTest,
    testing::Values(
        LineCase{"BytesKnown",
                 {.filesDone = 120, .filesTotal = 300, .bytesDone = 3 << 20, .bytesTotal = 12 << 20},
                 1.5 * 1024 * 1024,
                 "update download  25.0%  3.0 MiB of 12.0 MiB  1.5 MiB/s  120 of 300 files"},
        // The first-run unpacking knows its files, not the bytes they come to.
        LineCase{"BytesUnknownCountsFiles",
                 {.filesDone = 1, .filesTotal = 3, .bytesDone = 700},
                 0,
                 "update download  33.3%  700 B  0 B/s  1 of 3 files"},
        LineCase{"NothingKnownYet", {}, 0, "update download  0.0%  0 B  0 B/s  0 of 0 files"},
        // A journal's bytes can run past the listed sizes: the percentage stops at 100.
        LineCase{"MoreBytesThanListed",
                 {.filesDone = 2, .filesTotal = 2, .bytesDone = 5000, .bytesTotal = 4096},
                 2048,
                 "update download  100.0%  4.9 KiB of 4.0 KiB  2.0 KiB/s  2 of 2 files"},
        LineCase{"GibiBytes",
                 {.filesDone = 0, .filesTotal = 1, .bytesDone = 3ull << 30, .bytesTotal = 6ull << 30},
                 0,
                 "update download  50.0%  3.0 GiB of 6.0 GiB  0 B/s  0 of 1 files"}),
    keel::test::PrintedCaseName());

// The console writes to a memory stream the test reads back.
class ReporterTest : public testing::Test {
 protected:
  // The stream is closed before the buffer is freed, because fclose flushes into the buffer and
  // may move it. The buffer of open_memstream belongs to the caller, so fclose does not release
  // it.
  ~ReporterTest() override {
    if (out_) fclose(out_);
    free(buffer_);
  }
  // open_memstream brings buffer_ and size_ up to date at a flush or close; without fflush they
  // could be null or old.
  std::string Written() {
    fflush(out_);
    return std::string(buffer_, size_);
  }
  app::ProgressReporter Reporter(app::Console& console) {
    return app::ProgressReporter(console, [this] { return now; });
  }

  double now = 0;
  char* buffer_ = nullptr;
  size_t size_ = 0;
  // Declared after buffer_ and size_ because members are initialized in this order; placed first,
  // the stream's values could be overwritten by nullptr and 0.
  FILE* out_ = open_memstream(&buffer_, &size_);
};

BootProgress Files(int done, int total) {
  return {.filesDone = done, .filesTotal = total, .bytesDone = static_cast<std::uint64_t>(done) * 1024};
}

TEST_F(ReporterTest, ATerminalLineIsRewrittenInPlaceAndEndedByTheNextPlainLine) {
  app::Console console(out_, true);
  app::ProgressReporter reporter = Reporter(console);
  reporter.Report(BootStage::Unpack, Files(0, 4));
  now = 0.05;  // within the live period: not shown
  reporter.Report(BootStage::Unpack, Files(1, 4));
  // Speed is taken from the stage's first report: 2048 bytes over 0.5 s make 4.0 KiB/s.
  now = 0.5;
  reporter.Report(BootStage::Unpack, Files(2, 4));
  console.Line("[error] something");
  EXPECT_EQ(Written(),
            "\rfirst-run unpacking  0.0%  0 B  0 B/s  0 of 4 files"
            "\rfirst-run unpacking  50.0%  2.0 KiB  4.0 KiB/s  2 of 4 files\n"
            "[error] something\n");
}

TEST_F(ReporterTest, AShorterLiveLineCoversTheLongerOneBeforeIt) {
  app::Console console(out_, true);
  console.LiveLine("0123456789");
  // The carriage return moves the cursor without erasing, so three characters after ten need seven
  // spaces behind them.
  console.LiveLine("abc");
  console.EndLive();
  EXPECT_EQ(Written(), "\r0123456789\rabc       \n");
}

TEST_F(ReporterTest, ElsewherePlainLinesComeOncePerPeriodAndTheLastStateAtTheEnd) {
  app::Console console(out_, false);
  app::ProgressReporter reporter = Reporter(console);
  for (int done = 0; done <= 10; ++done) {
    now = done * 0.5;  // 5 s in all: lines at 0, 2 and 4 s, then the last report
    reporter.Report(BootStage::Download, Files(done, 10));
  }
  reporter.Finish();
  EXPECT_EQ(Written(),
            "update download  0.0%  0 B  0 B/s  0 of 10 files\n"
            "update download  40.0%  4.0 KiB  2.0 KiB/s  4 of 10 files\n"
            "update download  80.0%  8.0 KiB  2.0 KiB/s  8 of 10 files\n"
            "update download  100.0%  10.0 KiB  2.0 KiB/s  10 of 10 files\n");
}

TEST_F(ReporterTest, AnotherStageFinishesTheOneBeforeAndCountsItsSpeedAfresh) {
  app::Console console(out_, false);
  app::ProgressReporter reporter = Reporter(console);
  reporter.Report(BootStage::Unpack, Files(0, 2));
  now = 1;
  reporter.Report(BootStage::Unpack, Files(2, 2));  // within the period: held back
  // The change of stage first writes the held-back 2 of 2 line. The new stage then starts from
  // 4096 bytes at 1 s, hence 0 B/s here and (8192 - 4096) / 2 s = 2.0 KiB/s at 3 s.
  reporter.Report(BootStage::Download,
                  {.filesDone = 0, .filesTotal = 1, .bytesDone = 4096, .bytesTotal = 8192});
  now = 3;
  reporter.Report(BootStage::Download,
                  {.filesDone = 1, .filesTotal = 1, .bytesDone = 8192, .bytesTotal = 8192});
  EXPECT_EQ(Written(),
            "first-run unpacking  0.0%  0 B  0 B/s  0 of 2 files\n"
            "first-run unpacking  100.0%  2.0 KiB  2.0 KiB/s  2 of 2 files\n"
            "update download  50.0%  4.0 KiB of 8.0 KiB  0 B/s  0 of 1 files\n"
            "update download  100.0%  8.0 KiB of 8.0 KiB  2.0 KiB/s  1 of 1 files\n");
}

}  // namespace
