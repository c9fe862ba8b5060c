/*
 * Checks composite formatting: numbered items in braces, with optional alignment and format,
 * filled from a list of arguments by the rules of a culture. Most tests are tables run by
 * ExpectFormats, which compares the text and also requires that no error was logged. The second
 * check matters because a malformed format is logged and comes back unchanged, with no other sign
 * of failure. The current culture and the log sinks are process-wide, so small guard objects put
 * both back at the end of a scope.
 */
#include "base/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"

namespace base {
namespace {

// Catches log entries for the length of a scope. The destructor removes the sink, so an assertion
// that returns early does not leave it registered for later tests.
class CapturedLog {
 public:
  CapturedLog() { base::Log::AddSink(sink_); }
  ~CapturedLog() { base::Log::RemoveSink(sink_); }
  const base::CaptureLogSink& Sink() const { return *sink_; }

 private:
  std::shared_ptr<base::CaptureLogSink> sink_ = std::make_shared<base::CaptureLogSink>();
};

// Restores the process-wide culture that a test changes.
class CurrentCultureGuard {
 public:
  ~CurrentCultureGuard() { Culture::SetCurrent(saved_); }

 private:
  // Bound when the guard is made, so the guard has to come before the first SetCurrent. It refers
  // to the culture itself rather than a copy, so that object must outlive the guard.
  const Culture& saved_ = Culture::Current();
};

struct FormatCase {
  std::string culture;
  std::string format;
  std::vector<FormatArg> args;
  std::string expected;
};

void ExpectFormats(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    const Culture* culture = Culture::Find(c.culture);
    // An unknown culture ends this helper and skips the rows left, but the calling test goes on.
    ASSERT_NE(culture, nullptr) << c.culture;
    CapturedLog log;
    EXPECT_EQ(FormatArgs(*culture, c.format, c.args), c.expected) << "\"" << c.culture << "\" " << c.format;
    EXPECT_EQ(log.Sink().Count(base::LogLevel::Error), 0u) << c.format;
  }
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(FormatTest, PercentFollowsTheCulture) {
  ExpectFormats({
      {"", "Loading...{0:P}", {0.5f}, "Loading...50.00 %"},
      {"en-US", "Loading...{0:P}", {0.5f}, "Loading...50.00%"},
      {"zh-CN", "Loading...{0:P}", {0.5f}, "Loading...50.00%"},
      {"", "{0:P}", {0.1234}, "12.34 %"},
      {"en-US", "{0:p}", {0.1234}, "12.34%"},
      {"", "{0:P}", {0.12345}, "12.35 %"},  // the binary value is below 0.12345: rounding uses the digits
      {"", "{0:P1}", {0.123456f}, "12.3 %"},
      {"", "{0:P0}", {1}, "100 %"},
      {"", "{0:P}", {std::int64_t{-3}}, "-300.00 %"},
      {"en-US", "{0:P0}", {-0.256}, "-26%"},
      {"", "{0:P}", {1234.5}, "123,450.00 %"},
      {"", "{0:P}", {-0.00001}, "0.00 %"},
      {"en-US", "{0:P}", {0.8f * 7 / 9}, "62.22%"},
  });
}

TEST(FormatTest, FixedAndGroupedRoundHalfAwayFromZero) {
  ExpectFormats({
      {"", "{0:F2}", {2.675}, "2.68"},
      {"", "{0:F2}", {1.005}, "1.01"},
      {"", "{0:F0}", {0.5}, "1"},
      {"", "{0:F0}", {1.5}, "2"},
      {"", "{0:F0}", {2.5}, "3"},
      {"", "{0:F0}", {-2.5}, "-3"},
      {"", "{0:F0}", {0.49}, "0"},
      {"", "{0:F2}", {-0.001}, "0.00"},
      {"", "{0:F2}", {9.999}, "10.00"},
      {"", "{0:F}", {3}, "3.00"},
      {"", "{0:F3}", {0.0005}, "0.001"},
      {"", "{0:F3}", {0.0004}, "0.000"},
      {"", "{0:F1}", {1e20}, "100000000000000000000.0"},
      {"", "{0:F7}", {0.1f}, "0.1000000"},  // as a float, not the double nearest the float
      {"", "{0:F2}", {0.125f}, "0.13"},
      {"", "{0:N}", {1234567.891}, "1,234,567.89"},
      {"", "{0:N0}", {1234567.891}, "1,234,568"},
      {"", "{0:N}", {999.995}, "1,000.00"},
      {"", "{0:N0}", {-1234}, "-1,234"},
      {"", "{0:N1}", {123}, "123.0"},
      {"", "{0:n0}", {std::uint64_t{18446744073709551615u}}, "18,446,744,073,709,551,615"},
  });
}

// Without a format, large and small values switch to an exponent: the double 1e14 is written out
// and 1e15 is not. The float 1e7 becomes 1E+07, yet 16777216 keeps its eight significant digits. D
// counts digits without the sign, so D3 turns -7 into -007. Infinity and NaN ignore the format, so
// P adds no percent sign.
TEST(FormatTest, IntegersAndGeneralForms) {
  ExpectFormats({
      {"", "{0}", {42}, "42"},
      {"", "{0:D}", {-42}, "-42"},
      {"", "{0:D3}", {7}, "007"},
      {"", "{0:d3}", {-7}, "-007"},
      {"", "{0:D2}", {12345}, "12345"},
      {"", "{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"", "{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
      {"", "{0}", {static_cast<unsigned char>(200)}, "200"},
      {"", "{0}", {0.1f}, "0.1"},
      {"", "{0}", {1.0f / 3}, "0.33333334"},
      {"", "{0}", {1.0 / 3}, "0.3333333333333333"},
      {"", "{0}", {-2.5}, "-2.5"},
      {"", "{0}", {0.0}, "0"},
      {"", "{0}", {-0.0}, "0"},
      {"", "{0}", {100.0}, "100"},
      {"", "{0}", {1e14}, "100000000000000"},
      {"", "{0}", {1e15}, "1E+15"},
      {"", "{0}", {123456789012345680000.0}, "1.2345678901234568E+20"},
      {"", "{0}", {0.0001}, "0.0001"},
      {"", "{0}", {0.00001}, "1E-05"},
      {"", "{0}", {-1.5e-7}, "-1.5E-07"},
      {"", "{0}", {1e300}, "1E+300"},
      {"", "{0}", {1234567.0f}, "1234567"},
      {"", "{0}", {1e7f}, "1E+07"},
      {"", "{0}", {16777216.0f}, "16777216"},
      {"", "{0}", {kInfinity}, "Infinity"},
      {"", "{0:P}", {-kInfinity}, "-Infinity"},
      {"en-US", "{0:F2}", {kInfinity}, "∞"},
      {"", "{0:N}", {std::numeric_limits<float>::quiet_NaN()}, "NaN"},
  });
}

// A char is text here, unlike the unsigned char 200 above, which prints as a number. A null const
// char* and a default string_view both give empty text, which leaves just the bar of the last row.
TEST(FormatTest, OtherArgumentsIgnoreTheFormat) {
  ExpectFormats({
      {"", "{0} {1}", {true, false}, "True False"},
      {"", "{0:P}", {true}, "True"},
      {"", "[{0}]", {'x'}, "[x]"},
      {"", "{0:F2}", {"text"}, "text"},
      {"", "{0}", {std::string("owned")}, "owned"},
      {"", "{0}|{1}", {static_cast<const char*>(nullptr), std::string_view()}, "|"},
  });
}

// Positive widths pad on the left, negative ones on the right, and longer text is kept whole.
// Width counts UTF-16 units: 汉字 has two, so width 3 adds one space, while the flag has four and
// fills width 4. In {{{0}}} the outer pairs become single braces around the item, giving {5}.
TEST(FormatTest, ItemsAlignEscapeAndRepeat) {
  ExpectFormats({
      {"", "no items", {}, "no items"},
      {"", "", {}, ""},
      {"", "{1}{0}{1}", {"a", "b"}, "bab"},
      {"", "unused {0}", {1, 2}, "unused 1"},
      {"", "{{{0}}}", {5}, "{5}"},
      {"", "}}{{", {}, "}{"},
      {"", "{{0}}", {5}, "{0}"},
      {"", "[{0,5}]", {42}, "[   42]"},
      {"", "[{0,-5}]", {42}, "[42   ]"},
      {"", "[{0,2}]", {12345}, "[12345]"},
      {"", "[{0,6:F1}]", {3.14159}, "[   3.1]"},
      {"", "[{0 , -6 :F1}]", {3.14159}, "[3.1   ]"},
      {"", "[{0,3}]", {"汉字"}, "[ 汉字]"},
      {"", "[{0,4}]", {"\U0001F1E8\U0001F1F3"}, "[\U0001F1E8\U0001F1F3]"},
      {"", "{0}", {"{1}"}, "{1}"},  // an argument is never a format
      {"", "文件下载中：{0}% ", {57}, "文件下载中：57% "},
  });
}

std::string RepeatedText(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(FormatTest, MalformedFormatIsLoggedAndReturnedAsIs) {
  struct Case {
    std::string format;
    std::vector<FormatArg> args;
    std::string reason;
  };
  // The last row runs past the output limit: ten items of width 100000 make 1000000 bytes and fit
  // in 1048576, the eleventh does not. One item is ten characters long in the format, so the
  // eleventh starts at offset 100. Width 100000 is accepted there, while 100001 is a bad
  // alignment.
  const std::vector<Case> cases = {
      {"{0", {1}, "an unclosed item at offset 0"},
      {"text {", {1}, "no valid argument index at offset 5"},
      {"a } b", {1}, "a lone '}' at offset 2"},
      {"{0}}", {1}, "a lone '}' at offset 3"},
      {"{x}", {1}, "no valid argument index"},
      {"{-1}", {1}, "no valid argument index"},
      {"{ 0}", {1}, "no valid argument index"},
      {"{99999999999999999999}", {1}, "no valid argument index"},
      {"{1}", {1}, "argument index 1 with 1 argument(s)"},
      {"Loading...{0:P}", {}, "argument index 0 with 0 argument(s)"},
      {"{0,}", {1}, "a bad alignment"},
      {"{0,100001}", {1}, "a bad alignment"},
      {"{0:F2", {1.0}, "an unclosed item"},
      {"{0:{1}}", {1, 2}, "an unclosed item"},
      {"{0;F2}", {1.0}, "an unclosed item"},
      {"{0:X}", {255}, "a format \"X\" that does not apply to its argument"},
      {"{0:D}", {1.5}, "a format \"D\""},
      {"{0:P100}", {0.5}, "a format \"P100\""},
      {"{0:F-1}", {0.5}, "a format \"F-1\""},
      {"{0:P }", {0.5}, "a format \"P \""},
      {RepeatedText("{0,100000}", 11), {1}, "an output past the limit of 1048576 bytes at offset 100"},
  };
  for (const Case& c : cases) {
    CapturedLog log;
    EXPECT_EQ(FormatArgs(Culture::Invariant(), c.format, c.args), c.format);
    const std::vector<base::LogEntry> entries = log.Sink().Entries();
    // Asserted because entries[0] is read next; it also shows that one bad format is logged once.
    ASSERT_EQ(entries.size(), 1u) << c.format;
    EXPECT_EQ(entries[0].level, base::LogLevel::Error);
    EXPECT_NE(entries[0].text.find(c.reason), std::string::npos) << entries[0].text;
    EXPECT_NE(entries[0].text.find("\"" + c.format + "\""), std::string::npos) << entries[0].text;
  }
}

TEST(FormatTest, CurrentCultureIsProcessWideAndSetByName) {
  CurrentCultureGuard guard;
  Culture::SetCurrent(Culture::Invariant());
  EXPECT_EQ(Format("{0:P}", 0.25), "25.00 %");

  // The lookup ignores case, and Name gives the culture's own spelling, not the caller's.
  EXPECT_TRUE(Culture::SetCurrent("EN-us"));
  EXPECT_EQ(Culture::Current().Name(), "en-US");
  EXPECT_EQ(Format("{0:P}", 0.25), "25.00%");
  EXPECT_EQ(Format(Culture::Invariant(), "{0:P}", 0.25), "25.00 %");

  CapturedLog log;
  EXPECT_FALSE(Culture::SetCurrent("fr-FR"));
  EXPECT_EQ(Culture::Current().Name(), "en-US");
  EXPECT_TRUE(log.Sink().Contains(base::LogLevel::Error, "unknown culture \"fr-FR\""));

  EXPECT_TRUE(Culture::SetCurrent(""));
  // Addresses are compared: the empty name yields the one invariant object, not an equal copy.
  EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
}

TEST(FormatTest, FindKnowsTheThreeCultures) {
  for (const char* name : {"", "en-US", "zh-CN", "zh-cn"}) EXPECT_NE(Culture::Find(name), nullptr) << name;
  // Names must match whole: a language alone, another region or a trailing space finds nothing.
  for (const char* name : {"en", "invariant", "zh-TW", "en-US "})
    EXPECT_EQ(Culture::Find(name), nullptr) << name;
}

}  // namespace
}  // namespace base
