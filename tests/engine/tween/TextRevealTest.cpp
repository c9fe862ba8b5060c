/*
 * Tests the gradual reveal of a text, first through the plain functions that cut it to a number of
 * visible characters, then through the tween that advances that number over time. Markup stays
 * balanced at every listed step, and the tween must end on the whole text.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/tween/TextTrack.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

struct RevealCase {
  const char* name;
  std::string text;
  bool richText;
  std::size_t length;
  // What shows with 0, 1, 2, ... characters out.
  std::vector<std::string> shown;
};

void PrintTo(const RevealCase& c, std::ostream* os) {
  *os << c.name;
}

class TextRevealTest : public ::testing::TestWithParam<RevealCase> {};

TEST_P(TextRevealTest, ShowsTheFirstCharactersWithTheMarkupKept) {
  const RevealCase& c = GetParam();
  EXPECT_EQ(engine::RevealLength(c.text, c.richText), c.length);
  // The index is the number of characters out. A list may run past the length, as in the first
  // case, or stop before it.
  for (std::size_t visible = 0; visible < c.shown.size(); ++visible) {
    EXPECT_EQ(engine::RevealedText(c.text, visible, c.richText), c.shown[visible]) << visible << " out";
  }
}

// Lengths count UTF-16 units: the emoji takes two, so the text has 1 + 2 + 1 = 4, and with 2 out
// the half pair is held back. The literal is split before "b" because b is a hex digit and would
// otherwise extend the \x80 escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRevealTest,
    ::testing::Values(RevealCase{"Plain", "abc", false, 3, {"", "a", "ab", "abc", "abc"}},
                      RevealCase{"ColourTagsStayPaired",
                                 "<color=#ff0000>ab</color>c",
                                 true,
                                 3,
                                 {"<color=#ff0000></color>", "<color=#ff0000>a</color>",
                                  "<color=#ff0000>ab</color>", "<color=#ff0000>ab</color>c"}},
                      RevealCase{"TagsAreTextWithoutRichText", "<b>x</b>", false, 8, {"", "<", "<b"}},
                      RevealCase{"SurrogatePairShowsWhole",
                                 "a\xF0\x9F\x98\x80"
                                 "b",
                                 false,
                                 4,
                                 {"", "a", "a", "a\xF0\x9F\x98\x80",
                                  "a\xF0\x9F\x98\x80"
                                  "b"}}),
    keel::test::PrintedCaseName());

class TextTweenTest : public keel::test::EngineTest {};

TEST_F(TextTweenTest, RevealsOverItsDurationAndEndsOnTheWholeText) {
  engine::Node& node = world().CreateRectNode("label");
  auto* text = node.AddComponent<engine::Text>();
  // Four characters in 0.08 s is one per 0.02 s frame; the fifth frame shows that the finished
  // text stays.
  engine::Tweens::Text(*text, "abcd", 0.08f).SetEase(engine::Ease::Linear);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 5; ++frame) {
    Step(1);
    shown.push_back(text->GetText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "abc", "abcd", "abcd"}));
}

TEST_F(TextTweenTest, ANegativeDurationShowsTheWholeTextAtTheFirstAdvance) {
  engine::Node& node = world().CreateRectNode("label");
  auto* text = node.AddComponent<engine::Text>();
  bool completed = false;
  // Handled like a duration of zero: no partial text, and the completion callback still runs.
  engine::Tweens::Text(*text, "abcd", -0.5f).OnComplete([&] { completed = true; });
  Step(2);
  EXPECT_EQ(text->GetText(), "abcd");
  EXPECT_TRUE(completed);
}

}  // namespace
