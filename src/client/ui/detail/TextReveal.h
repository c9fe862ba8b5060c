// The partial texts of a typed reveal: the first n visible UTF-16 units of a rich text, with all of its
// markup kept so that every tag stays closed, and never half of a surrogate pair.
#pragma once

#include <string>
#include <string_view>

namespace ui_detail {

class TextReveal {
 public:
  explicit TextReveal(std::string_view text);

  // UTF-16 units that show (markup excluded).
  int VisibleUnits() const { return visible_; }
  // The text with only its first `shown` visible units.
  std::string Prefix(int shown) const;

 private:
  std::u16string units_;
  std::u16string markup_;  // 1 where a unit is part of a tag
  int visible_ = 0;
};

}  // namespace ui_detail
