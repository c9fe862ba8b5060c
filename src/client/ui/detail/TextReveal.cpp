/*
 * Parses a rich text once into UTF-16 units with a markup flag for each, then builds a partial
 * text by copying the markup units and the visible ones that fit.
 */
#include "client/ui/detail/TextReveal.h"

#include <vector>

#include "base/Utf.h"
#include "engine/text/RichText.h"

namespace ui_detail {

namespace {
bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
}  // namespace

TextReveal::TextReveal(std::string_view text) : units_(base::Utf8ToUtf16(text)) {
  const std::vector<engine::CharStyle> styles = engine::ParseRichText(units_);
  markup_.resize(units_.size());
  for (std::size_t i = 0; i < units_.size(); ++i) {
    markup_[i] = styles[i].markup ? 1 : 0;
    if (!styles[i].markup) ++visible_;
  }
}

std::string TextReveal::Prefix(int shown) const {
  std::u16string out;
  out.reserve(units_.size());
  int taken = 0;
  for (std::size_t i = 0; i < units_.size(); ++i) {
    if (markup_[i]) {
      out += units_[i];
      continue;
    }
    const int width = IsHighSurrogate(units_[i]) && i + 1 < units_.size() ? 2 : 1;
    // A unit left out still counts in `taken`, so nothing slips in behind a pair that does not
    // fit: with `shown` 1, a leading pair makes `taken` 2.
    if (taken + width <= shown) {
      out.append(units_, i, static_cast<std::size_t>(width));
    }
    taken += width;
    i += static_cast<std::size_t>(width - 1);
  }
  return base::Utf16ToUtf8(out);
}

}  // namespace ui_detail
