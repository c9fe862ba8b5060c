// Rich-text markup of UI texts: <color=#rrggbb[aa]>, <size=N>, <b> and <i>, each closed by
// its </tag>. Tags nest; a tag that is not well formed, or a closing tag with nothing open, shows as text.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct CharStyle {
  bool markup = false;  // part of a tag: laid out with no width and drawn as nothing
  bool hasColor = false;
  Color color;
  int size = 0;  // 0: the text's own size
  bool bold = false;
  bool italic = false;
};

// One style per UTF-16 unit of `text`.
std::vector<CharStyle> ParseRichText(std::u16string_view text);

}  // namespace engine
