/*
 * Checks the conversions between UTF-8 and UTF-16 and the helpers that measure, cut and trim text.
 * The helpers take UTF-8, but lengths, limits and positions count UTF-16 units, so a character
 * above U+FFFF counts as two. Damaged input does not stop a conversion: the bad parts become
 * U+FFFD and the rest is kept. The flag string, made of two surrogate pairs, serves as the sample
 * for cuts that fall inside a character.
 */
#include "base/Utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace base {
namespace {

// "🇨🇳" is two regional indicators, each a surrogate pair in UTF-16.
const std::string kFlag = "\U0001F1E8\U0001F1F3";
const std::string kReplacement = "\uFFFD";

TEST(UtfTest, ConvertsBothWays) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // U+1F1E8 less 0x10000 is 0xF1E8; its upper bits 0x3C give the high half 0xD83C, its lower ten
  // bits 0x1E8 the low half 0xDDE8. The row with a nul passes its length, since a plain literal
  // would end at the nul.
  const std::vector<Case> cases = {
      {"", u""},
      {"plain", u"plain"},
      {"é汉", u"\u00E9\u6C49"},
      {kFlag, std::u16string{0xD83C, 0xDDE8, 0xD83C, 0xDDF3}},
      {"a\U0010FFFFz", std::u16string{u'a', 0xDBFF, 0xDFFF, u'z'}},
      {std::string("nul\0in", 6), std::u16string(u"nul\0in", 6)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.utf8;
  }
}

// Each maximal invalid subpart becomes one U+FFFD and the decoder resumes at the next byte that can start
// a sequence, so what follows the damage survives.
TEST(UtfTest, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const std::string r = kReplacement;
  // A valid start that is cut off counts as one part, so F0 9F 87 gives one U+FFFD. C0 and F8
  // cannot start a sequence, and 80 after E0, A0 after ED and 90 after F4 are not allowed as
  // second bytes, so in those rows the bytes are replaced one by one.
  const std::vector<Case> cases = {
      {"\x80", r},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xC3", r},
      {"\xE6\xB1", r},
      {"\xE6\xB1"
       "A",
       r + "A"},
      {"\xF0\x9F\x87", r},
      {"\xF0\x9F\x87\xE6\xB1\x89", r + "汉"},
      {"\xC0\xAF", r + r},
      {"\xE0\x80\xAF", r + r + r},
      {"\xED\xA0\x80", r + r + r},
      {"\xF4\x90\x80\x80", r + r + r + r},
      {"\xF8\x88\x80\x80\x80", r + r + r + r + r},
  };
  for (const Case& c : cases) {
    const std::u16string utf16 = Utf8ToUtf16(c.input);
    EXPECT_EQ(Utf16ToUtf8(utf16), c.expected);
    EXPECT_EQ(ToValidUtf8(c.input), c.expected);
    EXPECT_EQ(Utf16Length(c.input), utf16.size());
  }
}

TEST(UtfTest, ValidUtf8IsKeptAsItIs) {
  for (const std::string& text : {std::string(),
                                  std::string("\xEF\xBB\xBF"
                                              "bom"),
                                  kFlag, kReplacement + "x", std::string("nul\0in", 6)}) {
    EXPECT_EQ(ToValidUtf8(text), text);
  }
  EXPECT_EQ(ToValidUtf8("ok\xFF" + kReplacement), "ok" + kReplacement + kReplacement);
}

TEST(UtfTest, LoneSurrogatesBecomeReplacementCharacters) {
  struct Case {
    std::u16string input;
    std::string expected;
  };
  // A high half followed by another high half is lone, while the second still pairs with the low
  // half after it. Low before high makes no pair, so both are replaced.
  const std::vector<Case> cases = {
      {std::u16string{0xD83C}, kReplacement},
      {std::u16string{0xDDE8, u'a'}, kReplacement + "a"},
      {std::u16string{u'a', 0xD83C, 0xD83C, 0xDDE8}, "a" + kReplacement + "\U0001F1E8"},
      {std::u16string{0xDDE8, 0xD83C}, kReplacement + kReplacement},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.input), c.expected);
}

TEST(UtfTest, CuttingNeverSplitsASurrogatePair) {
  // Units: a | 🇨 🇨 | 🇳 🇳 | b
  const std::string text = "a" + kFlag + "b";
  // The index is the limit. Limits 2 and 4 fall inside a pair and keep the shorter text; 7 is past
  // the six units and gives it all.
  const std::vector<std::string> expectedByLimit = {
      "", "a", "a", "a\U0001F1E8", "a\U0001F1E8", "a" + kFlag, "a" + kFlag + "b", "a" + kFlag + "b",
  };
  for (std::size_t limit = 0; limit < expectedByLimit.size(); ++limit) {
    const std::string cut = CutToUtf16Units(text, limit);
    EXPECT_EQ(cut, expectedByLimit[limit]) << "limit " << limit;
    EXPECT_LE(Utf16Length(cut), limit);
  }
}

TEST(UtfTest, CuttingRepairsInvalidInput) {
  // The bad byte is replaced before units are counted, so it takes one of the four and d is cut.
  // The literal is split because \xFF would otherwise take the c as a further hex digit.
  EXPECT_EQ(CutToUtf16Units("ab\xFF"
                            "cd",
                            4),
            "ab" + kReplacement + "c");
}

TEST(UtfTest, SubstringCountsUtf16Units) {
  struct Case {
    std::size_t start;
    std::size_t length;
    std::string expected;
  };
  const std::string text = "a" + kFlag + "b";
  // Unlike CutToUtf16Units, a substring may start or end inside a pair, and the lone halves become
  // U+FFFD. A start at or past the end gives empty text, and a length that is too large is
  // clipped.
  const std::vector<Case> cases = {
      {0, std::u16string::npos, text},
      {1, 2, "\U0001F1E8"},
      {3, 100, "\U0001F1F3b"},
      {5, 1, "b"},
      {6, 1, ""},
      {60, 1, ""},
      {0, 0, ""},
      {2, 2, kReplacement + kReplacement},  // the low half of one pair and the high half of the next
      {0, 2, "a" + kReplacement},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16Substring(text, c.start, c.length), c.expected) << c.start << "," << c.length;
  }
}

TEST(UtfTest, WhiteSpaceIsTheUnicodeSeparatorsAndControls) {
  const std::vector<char32_t> white = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,  0x1680,
                                       0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  // Zero-width characters and the soft hyphen do not count as white space, nor does 0x1F, though
  // it is a control.
  const std::vector<char32_t> notWhite = {0x08,   0x0E,   0x1F,   'a',    0xAD,
                                          0x180E, 0x200B, 0x200C, 0x2060, 0xFEFF};
  for (char32_t c : white) EXPECT_TRUE(IsWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
  for (char32_t c : notWhite) EXPECT_FALSE(IsWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
}

TEST(UtfTest, TrimRemovesWhiteSpaceAtBothEnds) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // Trimming does not repair: the invalid byte FF comes back as it was, unlike in ToValidUtf8.
  const std::vector<Case> cases = {
      {" \t\r\n abc \v\f", "abc"},
      {"\u3000汉 字\u00A0", "汉 字"},
      {"\u2028x\u2029", "x"},
      {"\u0085x\u200A", "x"},
      {"\u200Bx\u200B", "\u200Bx\u200B"},
      {"   ", ""},
      {"", ""},
      {" \xFF ", "\xFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimWhiteSpace(c.input), c.expected) << c.input;
}

}  // namespace
}  // namespace base
