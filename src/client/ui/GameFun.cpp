/*
 * Measures text by summing font advances, without drawing it. A title goes from UTF-8 to UTF-16,
 * is split into lines and goes back, while a width is summed straight from UTF-8; both first make
 * sure that the node has a text with a font. The rest are short node helpers and a countdown
 * routine.
 */
#include "client/ui/GameFun.h"

#include <algorithm>
#include <string_view>

#include "base/Utf.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/UIUtilReport.h"
#include "engine/Application.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(GameFun, Hotfix0_SetTitleText);
KEEL_REGISTER_HOTFIX(GameFun, Hotfix0_GetWidth);
KEEL_REGISTER_HOTFIX(GameFun, Hotfix0_SetScaleOne);
KEEL_REGISTER_HOTFIX(GameFun, Hotfix0_GetScreenHeight);
KEEL_REGISTER_HOTFIX(GameFun, Hotfix0_GetFillAmount);
KEEL_REGISTER_HOTFIX(GameFun, Hotfix0_GetTransform);

namespace {

constexpr std::u16string_view kEllipsis = u"...";
constexpr std::size_t kDroppedUnits = 4;

// The horizontal advance of one character at the text's size, from its font or the font's fallback.
float Advance(const engine::Font& font, char32_t character, int size) {
  // Glyph 0 stands for a character the font lacks. Font and glyph switch to the fallback together,
  // because an index only has meaning in its own font; if the fallback lacks the character too,
  // the first font's glyph 0 is measured.
  const engine::Font* source = &font;
  std::uint32_t glyph = font.GlyphOf(character);
  if (glyph == 0 && font.Fallback()) {
    if (const std::uint32_t other = font.Fallback()->GlyphOf(character)) {
      source = font.Fallback().get();
      glyph = other;
    }
  }
  // Scales font units to the text size: 512 units at 1024 per em and size 20 give 10.
  return source->Advance(glyph) * static_cast<float>(size) / static_cast<float>(source->UnitsPerEm());
}

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

// The UI text on the node with its font; null, logged, when either is missing.
engine::Text* MeasuredText(engine::Transform* textTrans, const char* method) {
  auto* text = UIUtil::GetComponent<engine::Text>(textTrans);
  if (text && !text->GetFont()) {
    ui_detail::Report("GameFun.{0}: the text has no font, tf path = {1}\n{2}", method,
                      UIUtil::GetPath(textTrans));
    return nullptr;
  }
  return text;
}

// `s` laid into two lines of `width`; an overflowing second line is cut inside itself, never through the
// first line and never between the halves of a surrogate pair.
std::u16string TwoLines(const std::u16string& s, const engine::Font& font, int size, float width) {
  std::u16string result;
  std::size_t lineStart = 0;
  int line = 1;
  float running = 0;
  // The loop has no step of its own: starting line two leaves `i` alone, so the character that did
  // not fit is measured again there.
  for (std::size_t i = 0; i < s.size();) {
    const bool pair = IsHighSurrogate(s[i]) && i + 1 < s.size();
    const std::size_t units = pair ? 2 : 1;
    char32_t character = s[i];
    // Joins the two halves: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (pair) character = 0x10000 + ((static_cast<char32_t>(s[i]) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
    const float advance = Advance(font, character, size);
    if (running + advance < width - 1) {
      result.append(s, i, units);
      running += advance;
      i += units;
    } else if (line == 1) {
      result += u'\n';
      lineStart = result.size();
      line = 2;
      running = 0;
    } else {
      // The drop is limited to what the second line holds: of ten units six stay, and of two none
      // stay, so the cut stops at lineStart.
      std::size_t keep = result.size() - std::min(kDroppedUnits, result.size() - lineStart);
      // A high half left at the end has just lost its low half, so it is dropped as well.
      if (keep > lineStart && IsHighSurrogate(result[keep - 1])) --keep;
      result.resize(keep);
      result += kEllipsis;
      break;
    }
  }
  return result;
}

// Holds an engine reference and tests it after each wait, since the text may go away while the
// routine sleeps; the count then runs on unseen. A time of 3 shows 2, 1 and 0; the starting value
// is not written, and zero or less ends at once.
engine::Routine CountDown(engine::Ref<engine::Text> text, int time) {
  while (time > 0) {
    co_await engine::WaitSeconds(1);
    time -= 1;
    if (text) text->SetText(std::to_string(std::max(time, 0)));
  }
}

}  // namespace

void GameFun::SetTitleText(const std::string& s, engine::Transform* textTrans) {
  KEEL_HOTFIX_STATIC(GameFun, Hotfix0_SetTitleText, s, textTrans);
  engine::Text* text = MeasuredText(textTrans, "SetTitleText");
  if (!text) return;
  const engine::RectTransform* rect = text->GetNode().GetRect();
  // Without a rect the width is 0 and no character fits, so a non-empty title becomes a line break
  // and "...".
  const float width = rect ? rect->Size().x : 0;
  text->SetText(base::Utf16ToUtf8(TwoLines(base::Utf8ToUtf16(s), *text->GetFont(), text->FontSize(), width)));
}

float GameFun::GetWidth(const std::string& s, engine::Transform* textTrans) {
  KEEL_HOTFIX_STATIC(GameFun, Hotfix0_GetWidth, s, textTrans);
  engine::Text* text = MeasuredText(textTrans, "GetWidth");
  if (!text) return 0;
  float width = 0;
  // DecodeUtf8 advances `at` past the character it reads, which is what moves the loop on.
  for (std::size_t at = 0; at < s.size();)
    width += Advance(*text->GetFont(), base::DecodeUtf8(s, at), text->FontSize());
  return width;
}

engine::Routine GameFun::UpdateTime(engine::Text* text1, int time) {
  return CountDown(engine::Ref<engine::Text>(text1), time);
}

void GameFun::SetScaleOne(engine::Transform* t) {
  KEEL_HOTFIX_STATIC(GameFun, Hotfix0_SetScaleOne, t);
  if (t) t->SetLocalScale({1, 1, 1});
}

float GameFun::GetScreenHeight() {
  KEEL_HOTFIX_STATIC(GameFun, Hotfix0_GetScreenHeight);
  // A static function has no node to reach its world through, so it asks for the current one.
  return static_cast<float>(engine::World::Current().App().Facts().screenHeight);
}

void GameFun::GetFillAmount(engine::Transform* transform, float f) {
  KEEL_HOTFIX_STATIC(GameFun, Hotfix0_GetFillAmount, transform, f);
  if (!transform) return;
  if (auto* image = transform->GetNode().GetComponent<engine::Image>()) image->SetFillAmount(f);
}

void GameFun::GetTransform(engine::Transform* parent, int index) {
  KEEL_HOTFIX_STATIC(GameFun, Hotfix0_GetTransform, parent, index);
}
