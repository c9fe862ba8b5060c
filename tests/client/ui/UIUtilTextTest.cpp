/*
 * Checks how UIUtil writes, reads, cuts and gradually reveals text. The fixture offers a Text and
 * an InputField under one Canvas, and the tests compare what these hold after each call. Language
 * data and the current language are static members of LanguageUtil, so tests that depend on them
 * set them first. The reveal tests move time on with Step and check the text and a callback
 * counter at chosen frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/lang/LanguageUtil.h"
#include "client/ui/NonBreakingSpaceTextComponent.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

class UIUtilTextTest : public ClientTest {
 protected:
  UIUtilTextTest() {
    engine::Node& canvas = world().CreateRectNode("Canvas");
    text = world().CreateRectNode("label", &canvas).AddComponent<engine::Text>();
    input = world().CreateRectNode("input", &canvas).AddComponent<engine::InputField>();
    root = &canvas.GetTransform();
  }
  engine::Transform* root = nullptr;
  engine::Text* text = nullptr;
  engine::InputField* input = nullptr;
};

// SetText and SetInputText turn a backslash followed by n into a real newline. SetTextKey and
// SetTextContent leave the pair as it stands, so the same source text can end up different
// depending on the setter.
TEST_F(UIUtilTextTest, PlainSettersTurnBackslashNIntoANewline) {
  LanguageUtil::language_dict = std::unordered_map<std::string, std::string>{{"two", "a\\nb"}};
  struct Case {
    const char* name;
    std::function<void()> set;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"SetText", [&] { UIUtil::SetText(root, "a\\nb", "label"); }, "a\nb"},
      {"SetTextWithColor", [&] { UIUtil::SetTextWithColor(root, "hi", "ff0000", "label"); },
       "<color=#ff0000>hi</color>"},
      {"SetTextWithColor of nothing", [&] { UIUtil::SetTextWithColor(root, "", "ff0000", "label"); }, ""},
      {"SetTextKey keeps the translation", [&] { UIUtil::SetTextKey(root, "two", "label"); }, "a\\nb"},
      {"SetTextContent keeps it", [&] { UIUtil::SetTextContent(text, "x\\ny"); }, "x\\ny"},
  };
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(text->GetText(), c.shown) << c.name;
    EXPECT_EQ(UIUtil::GetText(root, "label"), c.shown) << c.name;
  }
  UIUtil::SetInputText(root, "1\\n2", "input");
  EXPECT_EQ(UIUtil::GetInputText(root, "input"), "1\n2");
  EXPECT_EQ(UIUtil::GetText(root, "input"), "");  // no text there: logged, empty
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "Component 《 engine.UI.Text 》 is not find, tf path = Canvas/input"));
  UIUtil::SetTextContent(nullptr, "quiet");
  // The dictionary is static and would otherwise still hold the test entry when another test runs.
  LanguageUtil::language_dict.reset();
}

// Under cn, SetText makes sure the node has the helper component, which shows a plain space as
// U+00A0. The second call must find the one already there, hence the count of 1.
TEST_F(UIUtilTextTest, SimplifiedChineseKeepsOneNonBreakingSpaceKeeperOthersDropIt) {
  LanguageUtil::cur_type = LANGUAGE_TYPE::cn;
  UIUtil::SetText(root, "a b", "label");
  UIUtil::SetText(root, "c d", "label");
  EXPECT_EQ(text->GetNode().GetComponents<NonBreakingSpaceTextComponent>().size(), 1u);
  EXPECT_EQ(text->GetText(), "c\u00A0d");

  LanguageUtil::cur_type = LANGUAGE_TYPE::en;
  UIUtil::SetText(root, "e f", "label");
  // The plain space is back at once, before the step after which the component is seen to be gone.
  EXPECT_EQ(text->GetText(), "e f");
  Step();
  EXPECT_EQ(text->GetNode().GetComponent<NonBreakingSpaceTextComponent>(), nullptr);
  // This writes to the Text directly, past UIUtil, and shows that nothing replaces spaces any
  // more.
  text->SetText("g h");
  EXPECT_EQ(text->GetText(), "g h");
}

// Lengths count UTF-16 units. In "a" plus the face, the letter is unit 1 and the face units 2 and
// 3, so a limit of 2 would cut the pair and gives just "a". A negative limit gives an empty
// string, and one beyond the end gives the whole text.
TEST_F(UIUtilTextTest, UnitCountsNeverSplitASurrogatePair) {
  const std::string face = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units
  struct Case {
    std::string str;
    int len;
    std::string cut;
  };
  const std::vector<Case> cases = {
      {"hello", 3, "hel"},  {"hello", 9, "hello"},       {"hello", -1, ""},
      {"a" + face, 2, "a"}, {"a" + face, 3, "a" + face}, {"中文字", 2, "中文"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIUtil::GetLimitStr(c.str, c.len), c.cut) << c.str << " " << c.len;
  EXPECT_EQ(UIUtil::GetStrLen("a" + face), 3);
  // Spaces, tabs and newlines go from both ends, but the space inside stays.
  EXPECT_EQ(UIUtil::CheckStrIsSpace(" \t x y \n"), "x y");
}

TEST_F(UIUtilTextTest, TypedRevealRunsForTheVisibleUnitsThenCallsBack) {
  // Two characters in one colour pair: 25 units, 23 of them tags, so 0.2 s at 0.1 s per unit.
  const std::string str = "<color=#ff0000>ab</color>";
  int done = 0;
  engine::TweenHandle sequence = engine::Tweens::Sequence();
  UIUtil::PlayText(sequence, text, str, 0.1f, [&] { ++done; });
  // The old text is cleared by the call itself, before any frame has run.
  EXPECT_EQ(text->GetText(), "");
  Step(6);  // 0.1 s in: one of two letters, tags kept whole
  EXPECT_EQ(text->GetText(), "<color=#ff0000>a</color>");
  Step(5);
  EXPECT_EQ(text->GetText(), str);
  EXPECT_EQ(done, 1);

  // With `times` 1 the sequence waits the rest of the second before the callback.
  engine::TweenHandle paused = engine::Tweens::Sequence();
  UIUtil::PlayText2(
      paused, text, str, 0.1f, [&] { ++done; }, 1.0f);
  // The reveal alone was finished after 11 frames above. The counter still being 1 after 40 frames
  // shows the wait, and 11 more frames pass the full second.
  Step(40);
  EXPECT_EQ(done, 1);
  Step(11);
  EXPECT_EQ(done, 2);
}

// The text has 16 units, fewer than the 23 counted as tags for a colour pair in the test above, so
// no units are left to take time. At 0.5 s per unit even one would keep the callback from running
// within two frames.
TEST_F(UIUtilTextTest, ATextShorterThanItsTagAllowanceShowsAtOnce) {
  int done = 0;
  engine::TweenHandle sequence = engine::Tweens::Sequence();
  UIUtil::PlayText(sequence, text, "<b>x</b></color>", 0.5f, [&] { ++done; });
  Step(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(text->GetText(), "<b>x</b></color>");
  UIUtil::PlayText(sequence, nullptr, "x", 1, nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIUtil.PlayText text is null\n"));
}

}  // namespace
}  // namespace keel::test
