/*
 * Checks JSON parsing, writing, building and typed reading from the outside, using small literal
 * documents whose results can be worked out by hand. Text goes through the parser into a value,
 * and the tests then inspect that value or write it out and parse it again, so that reader and
 * writer check each other. Tables of cases pin the edges: integer limits, error offsets, nesting
 * depth and refused conversions. Values are self-contained in each test; the one shared thing
 * touched is the global log, which the last test listens to for a moment.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"

namespace platform {
namespace {

// A failed parse is recorded as a test failure and yields a default Json, so the caller carries on
// without dereferencing a result that holds no value.
Json ParseOk(std::string_view text) {
  base::Result<Json> parsed = Json::Parse(text);
  EXPECT_TRUE(parsed.Ok()) << text << ": " << parsed.Error();
  return parsed.Ok() ? *parsed : Json();
}

std::vector<std::string> Names(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.Members()) names.push_back(name);
  return names;
}

// An empty expected value means the read must fail. The ASSERT leaves only this helper, not the
// calling test, so the other reads of the same case are still checked.
template <class T>
void ExpectRead(const base::Result<T>& read, const std::optional<T>& expected, const std::string& what) {
  ASSERT_EQ(read.Ok(), expected.has_value()) << what << ": " << read.Error();
  if (read.Ok()) {
    EXPECT_EQ(*read, *expected) << what;
  }
}

TEST(JsonTest, MembersComeInDocumentOrder) {
  const Json root = ParseOk(R"({"zeta": 1, "alpha": {"y": true, "b": null}, "mid": [3, 2, 1]})");
  ASSERT_TRUE(root.IsObject());
  EXPECT_EQ(Names(root), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  ASSERT_NE(root.Find("alpha"), nullptr);
  EXPECT_EQ(Names(*root.Find("alpha")), (std::vector<std::string>{"y", "b"}));
  EXPECT_EQ(root.Find("missing"), nullptr);
  EXPECT_EQ(root.Find("mid")->Find("0"), nullptr);  // an array has no members
  // This has to be an ASSERT, because the next line indexes the first item and must not run on an
  // empty array.
  ASSERT_EQ(root.Find("mid")->Size(), 3u);
  EXPECT_EQ(root.Find("mid")->Items()[0].NumberText(), "3");
}

// The second "a" overwrites the value 1 but does not move the name behind "b", so the order stays
// a, b while the value becomes "last".
TEST(JsonTest, RepeatedNameKeepsFirstPlaceAndLastValue) {
  const Json root = ParseOk(R"({"a": 1, "b": 2, "a": "last"})");
  EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(root.Find("a")->StringValue(), "last");
}

// Compact writing of a parsed document gives back its text, numbers exactly as written.
TEST(JsonTest, CompactWritingReproducesParsedText) {
  // The numbers are spelled in ways a conversion to double would lose: 1.50 would drop its zero,
  // and 18446744073709551616 is one above the largest unsigned 64-bit integer. They come back
  // unchanged only if the written text is kept.
  const std::vector<std::string> texts = {
      R"({"b":1,"a":[1.50,-0,1E5,2.5e-3,0.1]})",
      R"([18446744073709551615,-9223372036854775808,18446744073709551616])",
      R"({"s":"quote \" backslash \\ tab \t nul \u0000 end","e":"","u":"汉字🇨🇳"})",
      R"([[],{},[{}],null,true,false])",
      R"(12345678901234567890123)",
  };
  for (const std::string& text : texts) {
    const Json value = ParseOk(text);
    EXPECT_EQ(value.ToJson(), text);
    // Pretty text differs from the input in its blanks, so this round trip compares parsed values
    // instead of strings.
    EXPECT_EQ(ParseOk(value.ToJson(Json::Style::Pretty)), value) << text;
  }
}

TEST(JsonTest, PrettyWritingIndentsTwoBlanks) {
  const Json value = ParseOk(R"({"a":[1,{"b":"x"}],"c":{},"d":[]})");
  EXPECT_EQ(value.ToJson(Json::Style::Pretty),
            "{\n"
            "  \"a\": [\n"
            "    1,\n"
            "    {\n"
            "      \"b\": \"x\"\n"
            "    }\n"
            "  ],\n"
            "  \"c\": {},\n"
            "  \"d\": []\n"
            "}");
}

TEST(JsonTest, NumberKindsFollowTheValueWritten) {
  // The integer flags overlap: 0 fits both 64-bit types, so both are true. 9223372036854775808 is
  // one past the signed maximum and is unsigned only; 18446744073709551616 is past both and falls
  // back to double. A fraction or exponent makes a double even when the value is whole, as in 1e2.
  struct Case {
    std::string text;
    bool int64;
    bool uint64;
    bool isDouble;
  };
  const std::vector<Case> cases = {
      {"0", true, true, false},
      {"-1", true, false, false},
      {"4294967296", true, true, false},
      {"9223372036854775807", true, true, false},
      {"-9223372036854775808", true, false, false},
      {"9223372036854775808", false, true, false},
      {"18446744073709551615", false, true, false},
      {"18446744073709551616", false, false, true},
      {"-9223372036854775809", false, false, true},
      {"1.0", false, false, true},
      {"1e2", false, false, true},
      {"-0.0", false, false, true},
  };
  for (const Case& c : cases) {
    const Json value = ParseOk(c.text);
    ASSERT_TRUE(value.IsNumber()) << c.text;
    EXPECT_EQ(value.IsInt64(), c.int64) << c.text;
    EXPECT_EQ(value.IsUInt64(), c.uint64) << c.text;
    EXPECT_EQ(value.IsDouble(), c.isDouble) << c.text;
    EXPECT_EQ(value.NumberText(), c.text);
  }
}

TEST(JsonTest, ParseErrorsSayWhatAndWhere) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  // Offsets count bytes from zero. In {"a":1,} the closing brace after the comma is byte 7, and a
  // text that ends too early, such as [1,2, reports its length, 4. A byte order mark counts too,
  // so the x after mark and bracket is at 4. The unpaired surrogate is reported just past the
  // closing quote, at 9. The NUL case passes its length explicitly, since a plain literal would
  // end at the NUL.
  const std::vector<Case> cases = {
      {"", "offset 0"},
      {"   ", "offset 3"},
      {R"({"a":1,})", "offset 7"},
      {"[1,2", "offset 4"},
      {R"({"a" 1})", "offset 5"},
      {"1 2", "offset 2"},
      {"[01]", "offset 2"},
      {"\"\xFF\"", "offset 1"},
      {"[1e400]", "offset 1"},
      {std::string("{}\0{}", 5), "offset 2: a NUL character"},
      {"\xEF\xBB\xBF[x]", "offset 4"},
      {std::string(600, '['), "nest deeper than 512 levels"},
      {R"(["\udc00"])", "offset 9: a string escape gives an unpaired surrogate"},
      {R"({"\udfff": 1})", "a member name escape gives an unpaired surrogate"},
      {R"(["\ud800"])", "The surrogate pair in string is invalid."},
      {"[0.200000000000269678121505e-348]",
       "offset 1: the number 0.200000000000269678121505e-348 is out of the range of a double"},
  };
  for (const Case& c : cases) {
    const base::Result<Json> parsed = Json::Parse(c.text);
    ASSERT_FALSE(parsed.Ok()) << c.text;
    EXPECT_NE(parsed.Error().find(c.fragment), std::string::npos) << c.text << " -> " << parsed.Error();
  }
}

TEST(JsonTest, SurrogatePairEscapesGiveUtf8AndWriteBackTheSame) {
  // The two escapes combine into one code point: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which
  // takes four bytes in UTF-8.
  const Json parsed = ParseOk(R"(["\ud83d\ude00"])");
  EXPECT_EQ(parsed.Items()[0].StringValue(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ParseOk(parsed.ToJson()), parsed);
}

TEST(JsonTest, ByteOrderMarkIsSkipped) {
  EXPECT_EQ(ParseOk("\xEF\xBB\xBF{\"a\":1}").ToJson(), R"({"a":1})");
}

TEST(JsonTest, NestingUpToTheLimitParses) {
  // Exactly 512 open brackets is the deepest text accepted; the error table uses 600 to go beyond
  // it.
  const std::string text = std::string(512, '[') + std::string(512, ']');
  EXPECT_EQ(ParseOk(text).ToJson(), text);
}

TEST(JsonTest, ReadersConvertAsDocumented) {
  struct Case {
    std::string text;
    std::optional<bool> asBool;
    std::optional<std::int64_t> asInt64;
    std::optional<double> asDouble;
    std::optional<std::string> asString;
  };
  // Empty braces mark a read that must fail. Whole numbers read as integers however they are
  // spelled, so 3e2 gives 300, but 0.25 does not, and 9.3e18 fails because the signed limit is
  // about 9.22e18. Strings convert too, without trimming: "True" is a boolean in any case, " true"
  // is not, and "1" reads as a number but not as a boolean.
  const std::vector<Case> cases = {
      {"true", true, {}, {}, {}},
      {"false", false, {}, {}, {}},
      {"null", {}, {}, {}, {}},
      {"[]", {}, {}, {}, {}},
      {"{}", {}, {}, {}, {}},
      {"0", false, 0, 0.0, "0"},
      {"-7", true, -7, -7.0, "-7"},
      {"0.0", false, 0, 0.0, "0.0"},
      {"0.25", true, {}, 0.25, "0.25"},
      {"3e2", true, 300, 300.0, "3e2"},
      {"18446744073709551615", true, {}, 18446744073709551615.0, "18446744073709551615"},
      {"9.3e18", true, {}, 9.3e18, "9.3e18"},
      {"-9.2e18", true, -9200000000000000000, -9.2e18, "-9.2e18"},
      {R"("True")", true, {}, {}, "True"},
      {R"("FALSE")", false, {}, {}, "FALSE"},
      {R"(" true")", {}, {}, {}, " true"},
      {R"("yes")", {}, {}, {}, "yes"},
      {R"("1")", {}, 1, 1.0, "1"},
      {R"("-42")", {}, -42, -42.0, "-42"},
      {R"("4.5")", {}, {}, 4.5, "4.5"},
      {R"("1e999")", {}, {}, {}, "1e999"},
      {R"("inf")", {}, {}, {}, "inf"},
      {R"("12abc")", {}, {}, {}, "12abc"},
      {R"("")", {}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    const Json value = ParseOk(c.text);
    ExpectRead(value.AsBool(), c.asBool, c.text + " as a boolean");
    ExpectRead(value.AsInt64(), c.asInt64, c.text + " as an integer");
    ExpectRead(value.AsDouble(), c.asDouble, c.text + " as a double");
    ExpectRead(value.AsString(), c.asString, c.text + " as a string");
  }
}

TEST(JsonTest, ConversionErrorsNameTheValue) {
  EXPECT_EQ(ParseOk(R"("yes")").AsBool().Error(), "cannot read a string \"yes\" as a boolean");
  EXPECT_EQ(ParseOk("0.5").AsInt64().Error(), "cannot read a number 0.5 as a 64-bit integer");
  EXPECT_EQ(ParseOk("[1]").AsString().Error(), "cannot read an array as a string");
}

TEST(JsonTest, BuiltObjectsKeepInsertionOrderAndReplaceInPlace) {
  // The second Set of "b" replaces 1 by 2.5 where it stands, so "b" is still written before "a".
  const Json built = Json::Object()
                         .Set("b", 1)
                         .Set("a", Json::Array().Push("x").Push(nullptr).Push(false))
                         .Set("b", 2.5)
                         .Set("c", std::string("text"));
  EXPECT_EQ(built.ToJson(), R"({"b":2.5,"a":["x",null,false],"c":"text"})");
  EXPECT_EQ(ParseOk(built.ToJson()), built);
}

TEST(JsonTest, BuiltNumbersWriteExactlyAndReadBackAsTheSameKind) {
  struct Case {
    Json value;
    std::string text;
  };
  // Whole doubles keep a ".0" or an exponent, since "1" would parse back as an integer and compare
  // unequal. The float 0.1f is widened to double first, which brings out the digits
  // 0.10000000149011612.
  const std::vector<Case> cases = {
      {Json(0), "0"},
      {Json(INT64_MIN), "-9223372036854775808"},
      {Json(UINT64_MAX), "18446744073709551615"},
      {Json(1.0), "1.0"},
      {Json(-3.0), "-3.0"},
      {Json(0.1), "0.1"},
      {Json(0.1f), "0.10000000149011612"},
      {Json(1e21), "1e+21"},
      {Json(5e-324), "5e-324"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.NumberText(), c.text);
    EXPECT_EQ(c.value.ToJson(), c.text);
    EXPECT_EQ(ParseOk(c.value.ToJson()), c.value) << c.text;
  }
}

// JSON has no spelling for infinity or NaN, so such a value turns to null on construction, before
// anything is written.
TEST(JsonTest, NonFiniteDoubleBecomesNull) {
  EXPECT_TRUE(Json(std::numeric_limits<double>::infinity()).IsNull());
  EXPECT_TRUE(Json(std::numeric_limits<double>::quiet_NaN()).IsNull());
}

TEST(JsonTest, EqualityComparesKindsNotText) {
  // 1e2 and 100.0 are the same double under different spellings, whereas 100 is an integer and so
  // differs from 100.0. Member order counts as well.
  EXPECT_EQ(ParseOk("1e2"), ParseOk("100.0"));
  EXPECT_NE(ParseOk("100"), ParseOk("100.0"));
  EXPECT_NE(ParseOk(R"({"a":1,"b":2})"), ParseOk(R"({"b":2,"a":1})"));
}

TEST(JsonTest, BuildingOnTheWrongKindLogsAndChangesNothing) {
  auto sink = std::make_shared<base::CaptureLogSink>();
  // The sink must be in place before the misuse below, since the messages are logged during the
  // calls themselves.
  base::Log::AddSink(sink);
  Json array = Json::Array();
  array.Set("name", 1);
  Json object = Json::Object();
  object.Push(1);
  base::Log::RemoveSink(sink);
  EXPECT_EQ(array.ToJson(), "[]");
  EXPECT_EQ(object.ToJson(), "{}");
  EXPECT_TRUE(sink->Contains(base::LogLevel::Error, "Set \"name\" on an array"));
  EXPECT_TRUE(sink->Contains(base::LogLevel::Error, "Push on an object"));
}

}  // namespace
}  // namespace platform
