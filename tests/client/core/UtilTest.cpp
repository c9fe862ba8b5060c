/*
 * Checks the Util helpers: number shortening, punctuation replacement, gated logging, audit file
 * names, text files, URLs, device facts and timers. Where cases differ only in their input, a
 * table feeds one parameterised test. Tests that involve the host set its facts beforehand or read
 * what it recorded, such as the log entries and the opened URLs. Timer tests step frames of 0.02
 * s, so their expected frame numbers follow from the delay.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ClientStatics.h"
#include "SceneLoad.h"
#include "TempDir.h"
#include "client/config/GameConst.h"
#include "client/core/Util.h"

namespace keel::test {
namespace {

struct NumberCase {
  std::int64_t value;
  // The expected texts fit one rule for values above 1000 in magnitude: take the largest unit that
  // leaves more than this many digits in front. For 1234567, keep 3 allows K, which leaves the
  // four digits 1234; keep 4 rules K out too, and the number stays plain.
  int keep;
  const char* expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.value << " keep " << c.keep;
}

class NumberShorteningTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberShorteningTest, ShortensByExactDigitCount) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(Util::GetLongNumerStr(c.value, c.keep), c.expected) << c.value << " keep " << c.keep;
}

// Digits below the chosen unit are cut off, not rounded, so 999999 becomes 999K. INT64_MIN is
// listed because its magnitude does not fit into the signed type: negating it before counting
// digits would overflow.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberShorteningTest,
    ::testing::Values(
        // At most 1000 in magnitude stays plain whatever `keep` says.
        NumberCase{0, 0, "0"}, NumberCase{1000, 0, "1000"}, NumberCase{-1000, 0, "-1000"},
        NumberCase{1001, 0, "1K"}, NumberCase{-1500, 0, "-1K"}, NumberCase{999999, 0, "999K"},
        NumberCase{1234567, 0, "1M"}, NumberCase{1234567, 3, "1234K"}, NumberCase{1234567, 4, "1234567"},
        NumberCase{1234567, 100, "1234567"},
        // Values a float would round up to the next power of ten keep their own digit count.
        NumberCase{999999999, 0, "999M"}, NumberCase{-999999999, 0, "-999M"},
        NumberCase{9999999999, 1, "9999M"}, NumberCase{999999999999, 0, "999G"},
        NumberCase{999999999999999, 0, "999B"}, NumberCase{1000000000, 0, "1G"},
        NumberCase{1000000000000, 0, "1B"}, NumberCase{1000000000000000, 0, "1T"},
        NumberCase{INT64_MAX, 0, "9223T"}, NumberCase{INT64_MIN, 0, "-9223T"},
        NumberCase{INT64_MIN, 18, "-9223372036854775808"}),
    PrintedCaseName());

TEST(NumberShorteningTest, WithAddSignsOnlyPositiveValues) {
  // Zero gets no plus sign, and a negative value keeps just its own minus.
  EXPECT_EQ(Util::GetLongNumerStrWithAdd(0, 0), "0");
  EXPECT_EQ(Util::GetLongNumerStrWithAdd(5, 0), "+5");
  EXPECT_EQ(Util::GetLongNumerStrWithAdd(-5, 0), "-5");
  EXPECT_EQ(Util::GetLongNumerStrWithAdd(1500, 0), "+1K");
}

TEST(StringToHalfTest, ReplacesOnlyTheListedCharacters) {
  EXPECT_EQ(Util::StringToHalf("“你好”，世界！"), "\"你好\",世界!");
  EXPECT_EQ(Util::StringToHalf("‘a’。b：c？"), "'a'.b:c?");
  EXPECT_EQ(Util::StringToHalf("￥100"), "￦100");
  // Characters outside the replacement list pass through unchanged, including those of several
  // bytes, so the replacement has to match whole characters and not single bytes.
  EXPECT_EQ(Util::StringToHalf("plain ÄÖ 中文 \"x\""), "plain ÄÖ 中文 \"x\"");
}

struct LogCase {
  const char* name;
  // Held as a function so that the call runs inside the test, after UseLog has been set for the
  // case.
  std::function<void()> call;
  bool useLog;
  std::optional<base::LogLevel> expected;  // none: nothing is written
};

void PrintTo(const LogCase& c, std::ostream* os) {
  *os << c.name;
}

class UtilLogTest : public ClientTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(UtilLogTest, WritesOnlyWhenTheGateAllows) {
  const LogCase& c = GetParam();
  GameConst::UseLog = c.useLog;
  c.call();
  const auto entries = log().Entries();
  // Without an expected level the log must be empty at each level, not just at the one the
  // function would use.
  if (!c.expected) {
    EXPECT_TRUE(entries.empty());
    return;
  }
  // Stops the test on a wrong count, because entries[0] is read next and an empty list has no such
  // element.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, *c.expected);
  EXPECT_EQ(entries[0].text, "msg 7");
}

using base::LogLevel;

// Info and warning calls obey the flag in both their plain and Lua forms. The two error calls are
// tried with the flag off, and they write even then.
INSTANTIATE_TEST_SUITE_P(
    Gates, UtilLogTest,
    ::testing::Values(LogCase{"log_on", [] { Util::Log("msg 7"); }, true, LogLevel::Info},
                      LogCase{"log_off", [] { Util::Log("msg 7"); }, false, std::nullopt},
                      LogCase{"format_on", [] { Util::LogFormat("msg {0}", 7); }, true, LogLevel::Info},
                      LogCase{"format_off", [] { Util::LogFormat("msg {0}", 7); }, false, std::nullopt},
                      LogCase{"warning_on", [] { Util::LogWarning("msg 7"); }, true, LogLevel::Warning},
                      LogCase{"warning_off", [] { Util::LogWarning("msg 7"); }, false, std::nullopt},
                      LogCase{"lua_log_on", [] { Util::LuaLog("msg 7"); }, true, LogLevel::Info},
                      LogCase{"lua_log_off", [] { Util::LuaLog("msg 7"); }, false, std::nullopt},
                      LogCase{"lua_warning_on", [] { Util::LuaWarning("msg 7"); }, true, LogLevel::Warning},
                      LogCase{"lua_warning_off", [] { Util::LuaWarning("msg 7"); }, false, std::nullopt},
                      LogCase{"error_off", [] { Util::LogError("msg 7"); }, false, LogLevel::Error},
                      LogCase{"lua_error_off", [] { Util::LuaError("msg 7"); }, false, LogLevel::Error}),
    [](const auto& info) { return std::string(info.param.name); });

struct AuditCase {
  // No value stands for a missing name. That is reported as an error but still gets the suffix if
  // asked for, whereas an empty name is accepted silently.
  std::optional<std::string> fileName;
  bool isAudit;
  const char* expected;
  bool logsError;
};

void PrintTo(const AuditCase& c, std::ostream* os) {
  *os << (c.fileName ? (c.fileName->empty() ? "empty" : *c.fileName) : "none")
      << (c.isAudit ? " in review" : "");
}

class AuditFileNameTest : public ClientTest, public ::testing::WithParamInterface<AuditCase> {};

TEST_P(AuditFileNameTest, AppendsTheAuditSuffix) {
  const AuditCase& c = GetParam();
  EXPECT_EQ(Util::GetAuditFileName(c.fileName, c.isAudit), c.expected);
  EXPECT_EQ(Logged(LogLevel::Error, "文件名为空"), c.logsError);
}

INSTANTIATE_TEST_SUITE_P(Names, AuditFileNameTest,
                         ::testing::Values(AuditCase{"res/lua", true, "res/lua_x", false},
                                           AuditCase{"res/lua", false, "res/lua", false},
                                           AuditCase{"", true, "_x", false},
                                           AuditCase{std::nullopt, true, "_x", true},
                                           AuditCase{std::nullopt, false, "", true}),
                         PrintedCaseName());

// Returns no value if the file cannot be opened, so a missing file differs from an empty one.
// Binary mode keeps the bytes as they were written.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class WriteTextTest : public ClientTest {
 protected:
  // dir is already constructed when this body runs, although it is declared last. The outside
  // folder exists next to data, so a write aimed there could succeed if WriteText did not refuse
  // it.
  WriteTextTest() {
    std::filesystem::create_directories(data());
    std::filesystem::create_directories(dir.Path() / "outside");
    // WriteText resolves relative paths against this folder, so it must be set before a test
    // writes.
    world().App().Facts().persistentDataPath = data().string();
  }
  std::filesystem::path data() const { return dir.Path() / "data"; }

  TempDir dir;
};

TEST_F(WriteTextTest, WritesBelowTheDataFolderAndReplacesTheFile) {
  std::filesystem::create_directories(data() / "sub");
  ASSERT_TRUE(Util::WriteText("note.txt", "first, longer text"));
  // This text is shorter than the first, so bytes left over from the old content would show up in
  // the comparison.
  ASSERT_TRUE(Util::WriteText("note.txt", "中文"));
  EXPECT_EQ(ReadFile(data() / "note.txt"), "中文");
  ASSERT_TRUE(Util::WriteText((data() / "sub" / "a.txt").string(), "a"));
  EXPECT_EQ(ReadFile(data() / "sub" / "a.txt"), "a");
  // A path is judged by where it leads, not by the mere presence of "..": this one stays inside
  // the folder and is accepted.
  ASSERT_TRUE(Util::WriteText("sub/../b.txt", "b"));
  EXPECT_EQ(ReadFile(data() / "b.txt"), "b");
}

TEST_F(WriteTextTest, RefusesPathsThatLeaveTheDataFolder) {
  // The link lies inside the data folder but leads out of it. By its text link/a.txt looks
  // acceptable, so it can be refused only once the link is followed.
  std::filesystem::create_directory_symlink(dir.Path() / "outside", data() / "link");
  std::filesystem::create_directories(dir.Path() / "data2");
  // The data folder itself and the empty path are in the list too, since neither names a file
  // below the folder.
  const std::vector<std::string> refused = {
      "../outside/a.txt",
      "sub/../../outside/a.txt",
      (dir.Path() / "outside" / "a.txt").string(),
      (dir.Path() / "data2" / "a.txt").string(),  // shares the folder's name as a prefix only
      "link/a.txt",
      data().string(),
      "",
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE(path);
    // Cleared for each path, or the error logged for an earlier one would satisfy the check below.
    log().Clear();
    EXPECT_FALSE(Util::WriteText(path, "x"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Util: WriteText writes only below the persistent data folder"));
  }
  // A false result is not enough: the refusal has to come before a file is created.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "outside" / "a.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data2" / "a.txt"));
}

TEST_F(WriteTextTest, ReportsAFailedWrite) {
  // This path lies below the data folder and passes that check, but its parent folder does not
  // exist and WriteText does not create it.
  EXPECT_FALSE(Util::WriteText("missing/a.txt", "x"));
  EXPECT_TRUE(Logged(LogLevel::Error, "Util: WriteText could not write the file"));
}

using UtilTest = ClientTest;

TEST_F(UtilTest, OpenURLPassesOnlyWebAddresses) {
  EXPECT_TRUE(Util::OpenURL("https://example.invalid/store"));
  // The scheme is matched without regard to case, and the address is passed on as written, as the
  // recorded list below shows.
  EXPECT_TRUE(Util::OpenURL("HTTP://example.invalid"));
  // The bare "http:" is refused as well, so beginning with an accepted scheme is not sufficient.
  for (const char* url :
       {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "http:", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Util::OpenURL(url));
  }
  // The application recorded just the two accepted addresses, in call order, so no refused one
  // reached it.
  EXPECT_EQ(world().App().OpenedURLs(),
            (std::vector<std::string>{"https://example.invalid/store", "HTTP://example.invalid"}));
  EXPECT_TRUE(
      Logged(LogLevel::Error, "Util: OpenURL opens only http and https URLs, not: file:///etc/passwd"));
}

TEST_F(UtilTest, DeviceFactsComeFromTheHost) {
  engine::PlatformFacts& facts = world().App().Facts();
  facts.deviceName = "Pixel of Test";
  facts.deviceModel = "T-1000";
  facts.deviceUniqueIdentifier = "0f3c";
  EXPECT_EQ(Util::GetDeviceName(), "Pixel of Test");
  EXPECT_EQ(Util::GetDeviceModel(), "T-1000");
  EXPECT_EQ(Util::GetDeviceUniqueIdentifier(), "0f3c");
}

TEST_F(UtilTest, TimeSinceLevelLoadRestartsWithEachSceneLoad) {
  Step(10);
  EXPECT_NEAR(Util::timeSinceLevelLoad(), 0.2f, 1e-5f);
  LoadSingleScene(world(), "main");
  Step(3);
  // Three frames after the load make 0.06 s; without the restart the value would be 0.26 s.
  EXPECT_NEAR(Util::timeSinceLevelLoad(), 0.06f, 1e-5f);
}

// A count of zero or less still gives one call, as the cases 0 and -2 show.
struct DelayCase {
  int iterations;
  int expectedCalls;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << c.iterations << " iterations";
}

class DelayCallbackTest : public ClientTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayCallbackTest, CallsBackTheGivenNumberOfTimes) {
  std::vector<std::int64_t> frames;
  // A quarter second: exact in single precision, and not on a frame boundary of 0.02 s.
  Util::DelayCallback(
      0.25f, [&] { frames.push_back(world().GetTime().frameCount); }, GetParam().iterations);
  // Twelve frames reach 0.24 s, just short of the delay. Frame 13, at 0.26 s, is the first one
  // past it.
  Step(12);
  EXPECT_TRUE(frames.empty());
  // Three calls 0.25 s apart take about 40 frames, so 200 leave ample room for a surplus call to
  // show.
  Step(200);
  ASSERT_EQ(static_cast<int>(frames.size()), GetParam().expectedCalls);
  EXPECT_EQ(frames.front(), 13);
}

INSTANTIATE_TEST_SUITE_P(Iterations, DelayCallbackTest,
                         ::testing::Values(DelayCase{0, 1}, DelayCase{1, 1}, DelayCase{3, 3},
                                           DelayCase{-2, 1}),
                         PrintedCaseName());

TEST_F(UtilTest, TimerDestroyAllCancelsPendingCallbacks) {
  int calls = 0;
  const auto handle = Util::DelayCallback(
      0.25f, [&] { ++calls; }, 5);
  // The first call came in frame 13, and the second is not due for about another dozen frames, so
  // the timer is still pending when it is destroyed.
  Step(14);
  EXPECT_EQ(calls, 1);
  Util::TimerDestroyAll();
  Step(50);
  EXPECT_EQ(calls, 1);
  // The handle can still be asked after its timer has been destroyed, and it then reports
  // inactive.
  EXPECT_FALSE(handle.IsActive());
}

}  // namespace
}  // namespace keel::test
