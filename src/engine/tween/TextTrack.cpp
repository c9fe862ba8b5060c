/*
 * Converts a text to UTF-16, marks which units are markup, and rebuilds UTF-8 from the units that
 * a reveal count lets through. The constructor counts the final text once; Apply turns the eased
 * share into a count and rebuilds from end_ each time, so nothing carries over between calls.
 * ApplyStart puts back the text that Capture found, not an empty reveal.
 */
#include "engine/tween/TextTrack.h"

#include <cmath>
#include <vector>

#include "base/Utf.h"
#include "engine/text/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

std::vector<bool> MarkupOf(const std::u16string& units, bool richText) {
  std::vector<bool> markup(units.size(), false);
  if (!richText) return markup;
  const std::vector<CharStyle> styles = ParseRichText(units);
  for (std::size_t i = 0; i < units.size() && i < styles.size(); ++i) markup[i] = styles[i].markup;
  return markup;
}

}  // namespace

std::size_t RevealLength(std::string_view text, bool richText) {
  const std::u16string units = base::Utf8ToUtf16(text);
  std::size_t length = 0;
  for (const bool isMarkup : MarkupOf(units, richText)) length += isMarkup ? 0 : 1;
  return length;
}

std::string RevealedText(std::string_view text, std::size_t visible, bool richText) {
  const std::u16string units = base::Utf8ToUtf16(text);
  const std::vector<bool> markup = MarkupOf(units, richText);
  std::u16string shown;
  std::size_t counted = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (markup[i]) {
      shown.push_back(units[i]);
      continue;
    }
    const bool pair = IsHighSurrogate(units[i]) && i + 1 < units.size() && !markup[i + 1];
    const std::size_t width = pair ? 2 : 1;
    if (counted + width <= visible) {
      shown.append(units, i, width);
    }
    // Units left out count too. With a pair followed by "a" and visible at 1, counted goes to 2
    // and "a" stays hidden instead of showing ahead of the pair.
    counted += width;
    i += width - 1;
    // Rich text runs on to the end, since closing tags may follow the last visible character.
    if (!richText && counted >= visible) break;
  }
  return base::Utf16ToUtf8(shown);
}

TextTrack::TextTrack(Text& target, std::string to, bool richText)
    : anchor_(target.Anchor()),
      end_(std::move(to)),
      richText_(richText),
      length_(RevealLength(end_, richText)) {}

void TextTrack::Capture() {
  if (auto* text = static_cast<Text*>(anchor_->object)) start_ = text->GetText();
}

void TextTrack::Apply(float eased) {
  // Some curves leave [0, 1], and a negative share would become a huge count. With length_ 10, a
  // share of 0.25 gives 2.5, which rounds to 3.
  const float share = eased < 0 ? 0 : (eased > 1 ? 1 : eased);
  const auto visible = static_cast<std::size_t>(std::lround(share * static_cast<float>(length_)));
  Write(RevealedText(end_, visible, richText_));
}

void TextTrack::ApplyStart() {
  Write(start_);
}

void TextTrack::ApplyEnd() {
  Write(end_);
}

void TextTrack::Write(std::string text) {
  if (auto* target = static_cast<Text*>(anchor_->object)) target->SetText(std::move(text));
}

}  // namespace engine
