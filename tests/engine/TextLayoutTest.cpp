// Text measurement and layout with the installed fonts. Expected widths are the fonts' own advance widths
// (hmtx) at size 20: DejaVu Sans and WenQuanYi Micro Hei both have 2048 units per em.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextGenerator.h"

namespace keel::test {
namespace {

using engine::FontLibrary;
using engine::TextGenerationSettings;
using engine::TextGenerator;

// Picks the font a case is measured with: Default is the library's default font and Latin its
// Latin one. Expected numbers hold for one face only, since the same letters advance differently
// in each.
enum class Face { Default, Latin };

// Builds settings at the size the expected widths assume. The default width of 1000 is far wider
// than the measured texts, so nothing wraps unless a case asks for a narrower box.
TextGenerationSettings Settings(Face face, float width = 1000, bool richText = true) {
  TextGenerationSettings s;
  s.font = face == Face::Default ? FontLibrary::Default() : FontLibrary::Latin();
  s.fontSize = 20;
  s.richText = richText;
  s.generationExtents = {width, 500};
  return s;
}

// Line distance at size 20: (ascent + descent) * 20 / 2048 from each font's hhea table.
constexpr float kLatinLine = (1901 + 483) * 20.0f / 2048;
// This comes to about 23.447, against 23.281 for the Latin font, so a height computed with the
// wrong font's metrics misses the 0.01 tolerance from the first line on.
constexpr float kDefaultLine = (1918 + 483) * 20.0f / 2048;

struct WidthCase {
  const char* name;
  Face face;
  const char* text;
  float width;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the struct's raw bytes.
void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.name;
}

class PreferredWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(PreferredWidthTest, IsTheSumOfTheFontsAdvances) {
  const WidthCase& c = GetParam();
  TextGenerator generator;
  // Advances are fractional, so the comparison allows a hundredth of a unit. That is still far
  // below the kerning step of 102 * 20 / 2048 = 0.996.
  EXPECT_NEAR(generator.GetPreferredWidth(c.text, Settings(c.face)), c.width, 0.01f);
}

// Each CJK character advances a full em, so four of them make 80. In the mixed cases the two
// characters take 40 and the rest is "ab" in the chosen face, 22.334 or 24.9512. The size tag case
// adds 40 for the enlarged character to 20 for the plain one. "<b>a" expects 12.2559, the same as
// a lone "a" with trailing spaces, so an opening tag adds no width even when nothing closes it.
INSTANTIATE_TEST_SUITE_P(
    Fonts, PreferredWidthTest,
    ::testing::Values(
        WidthCase{"latin_word", Face::Latin, "hello", 48.3301f},
        // The font kerns K and e by -102 units: 75.0879 by advances alone.
        WidthCase{"kerning_applies", Face::Latin, "Keel 12", 74.0918f},
        WidthCase{"cjk", Face::Default, "你好世界", 80.0f},
        WidthCase{"cjk_and_latin", Face::Default, "你好ab", 62.334f},
        WidthCase{"latin_takes_cjk_from_the_default", Face::Latin, "你好ab", 64.9512f},
        WidthCase{"widest_line_of_two", Face::Latin, "hello\nhi", 48.3301f},
        WidthCase{"trailing_spaces_do_not_count", Face::Latin, "a   ", 12.2559f},
        WidthCase{"colour_tags_take_no_room", Face::Latin, "<color=#ff0000>hello</color>", 48.3301f},
        WidthCase{"size_tag_scales_its_characters", Face::Default, "<size=40>你</size>好", 60.0f},
        WidthCase{"unclosed_tag_shows_as_text", Face::Latin, "<b>a", 12.2559f},
        WidthCase{"empty", Face::Latin, "", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Measures the same string with markup on and off; equal widths mean the tag was laid out as
// ordinary characters. The check that the plain width is above zero matters because two zero
// widths would also compare equal.
TEST(TextMarkupTest, MalformedTagsShowAsText) {
  TextGenerator generator;
  const float plain = generator.GetPreferredWidth("<colour=#ff0000>", Settings(Face::Latin, 1000, false));
  EXPECT_GT(plain, 0);
  EXPECT_FLOAT_EQ(generator.GetPreferredWidth("<colour=#ff0000>", Settings(Face::Latin)), plain);
  // A closing tag with no open tag before it is text too.
  EXPECT_FLOAT_EQ(generator.GetPreferredWidth("</color>", Settings(Face::Latin)),
                  generator.GetPreferredWidth("</color>", Settings(Face::Latin, 1000, false)));
}

struct HeightCase {
  const char* name;
  Face face;
  const char* text;
  float width;
  int lines;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << c.name;
}

class PreferredHeightTest : public ::testing::TestWithParam<HeightCase> {};

// The expected height is the line count times the face's own line distance, so a wrong break shows
// up as a whole extra or missing line.
TEST_P(PreferredHeightTest, CountsTheLinesAtTheBoxWidth) {
  const HeightCase& c = GetParam();
  TextGenerator generator;
  const float line = c.face == Face::Latin ? kLatinLine : kDefaultLine;
  EXPECT_NEAR(generator.GetPreferredHeight(c.text, Settings(c.face, c.width)), line * c.lines, 0.01f);
}

// The box widths are chosen around the advances. In 50 units two CJK characters (40) fit and a
// third (60) does not. "hello" is 48.33 wide, so in 30 it must split inside the word. With a width
// of 1 not even one 20-unit glyph fits, yet each line still takes one, giving two lines.
INSTANTIATE_TEST_SUITE_P(
    Wrapping, PreferredHeightTest,
    ::testing::Values(HeightCase{"one_line", Face::Latin, "hello", 1000, 1},
                      HeightCase{"line_break", Face::Latin, "hello\nhi", 1000, 2},
                      HeightCase{"trailing_line_break_opens_a_line", Face::Latin, "hi\n", 1000, 2},
                      HeightCase{"latin_breaks_at_the_space", Face::Latin, "a b", 20, 2},
                      HeightCase{"cjk_breaks_between_characters", Face::Default, "你好世界", 50, 2},
                      HeightCase{"long_word_breaks_inside", Face::Latin, "hello", 30, 2},
                      HeightCase{"no_break_space_holds_words_together", Face::Latin, "a\u00a0b a", 38, 2},
                      HeightCase{"too_narrow_for_one_glyph_keeps_one_per_line", Face::Default, "你好", 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Vertices come in fours in the order top-left, top-right, bottom-right, bottom-left, so character
// c starts at index 4 * c. Tags and both halves of a surrogate pair count as characters here: 1 +
// 3 + 1 + 4 + 2 = 11. The pivot at the top-left puts the text's origin there, which is why the
// first line's top is 0.
TEST(TextVerticesTest, FourPerUtf16UnitInCornerOrder) {
  TextGenerator generator;
  TextGenerationSettings s = Settings(Face::Default);
  s.pivot = {0, 1};
  ASSERT_TRUE(generator.Populate("a<b>你</b>\xF0\x9F\x98\x80", s));
  // a, <b> (3), 你, </b> (4), and a surrogate pair (2).
  ASSERT_EQ(generator.CharacterCount(), 11);
  const auto& v = generator.Vertices();
  // Characters 0 and 4 are "a" and "你", the visible ones on either side of the opening tag.
  for (int c : {0, 4}) {
    const auto& tl = v[static_cast<size_t>(c) * 4].position;
    const auto& tr = v[static_cast<size_t>(c) * 4 + 1].position;
    const auto& br = v[static_cast<size_t>(c) * 4 + 2].position;
    const auto& bl = v[static_cast<size_t>(c) * 4 + 3].position;
    EXPECT_GT(tr.x, tl.x);
    EXPECT_FLOAT_EQ(tl.y, tr.y);
    EXPECT_GT(tl.y, bl.y);
    EXPECT_FLOAT_EQ(br.x, tr.x);
    EXPECT_FLOAT_EQ(bl.x, tl.x);
  }
  // Markup draws nothing: its quad has no size, at the pen after "a".
  EXPECT_EQ(v[4].position, v[6].position);
  // 10.6152 is the advance of "a" in the default font, the position the pen has reached when the
  // tag begins.
  EXPECT_NEAR(v[4].position.x, 10.6152f, 0.01f);
  // The character after the tag starts where the tag's pen stood.
  EXPECT_GE(v[16].position.x, v[4].position.x);
  ASSERT_EQ(generator.Lines().size(), 1u);
  EXPECT_FLOAT_EQ(generator.Lines()[0].topY, 0);
}

TEST(TextVerticesTest, LinesBelowATruncatingBoxAreCutButKeepTheirQuads) {
  TextGenerator generator;
  TextGenerationSettings s = Settings(Face::Latin, 1000);
  // One and a half lines is about 34.9 units: the first line ends at 23.3 and fits, the second
  // would end at 46.6 and does not.
  s.generationExtents.y = kLatinLine * 1.5f;
  ASSERT_TRUE(generator.Populate("a\nb", s));
  ASSERT_EQ(generator.CharacterCount(), 3);
  const auto& v = generator.Vertices();
  EXPECT_NE(v[0].position, v[2].position);
  // Character 2 is "b", with vertices 8 to 11. Equal opposite corners mean its quad has collapsed,
  // while its place in the array stays.
  EXPECT_EQ(v[8].position, v[10].position);
  s.verticalOverflow = engine::VerticalWrapMode::Overflow;
  generator.Populate("a\nb", s);
  EXPECT_NE(generator.Vertices()[8].position, generator.Vertices()[10].position);
}

TEST(TextVerticesTest, ColourTagsColourTheirCharacters) {
  TextGenerator generator;
  TextGenerationSettings s = Settings(Face::Latin);
  s.color = engine::Color{1, 1, 1, 0.5f};
  ASSERT_TRUE(generator.Populate("<color=#00ff00>a</color>b", s));
  const auto& v = generator.Vertices();
  // The opening tag fills characters 0 to 14, so "a" is 15; the closing tag takes 16 to 23 and "b"
  // is 24. The tag gives only red, green and blue, and the alpha still comes from the settings:
  // 0.5 * 255 rounds to 128.
  EXPECT_EQ(v[15 * 4].color, (engine::Color32{0, 255, 0, 128}));
  EXPECT_EQ(v[24 * 4].color, (engine::Color32{255, 255, 255, 128}));
}

TEST(TextVerticesTest, NoFontLaysOutNothing) {
  TextGenerator generator;
  // Settings left without a font make Populate return false and leave no characters, and measuring
  // gives 0.
  TextGenerationSettings s;
  EXPECT_FALSE(generator.Populate("abc", s));
  EXPECT_EQ(generator.CharacterCount(), 0);
  EXPECT_EQ(generator.GetPreferredWidth("abc", s), 0);
}

class FontFileTest : public EngineTest {};

// A file that cannot be opened and bytes that are not a font both give a null font plus a logged
// error naming the path or the label passed in.
TEST_F(FontFileTest, MissingOrBrokenFontFilesAreLoggedErrors) {
  EXPECT_EQ(engine::Font::FromFile("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Font: cannot open the font file /nonexistent/font.ttf"));
  EXPECT_EQ(engine::Font::FromBytes("junk", {1, 2, 3, 4}), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Font: junk: not a scalable font"));
}

}  // namespace
}  // namespace keel::test
