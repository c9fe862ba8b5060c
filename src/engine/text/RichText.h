// Rich-text markup of UI texts: <color=#rrggbb[aa]>, <size=N>, <b> and <i>, each closed by
// its </tag>, and for texts that take links <link="id"> (or <link=id>) ... </link>. Tags nest; a tag that
// is not well formed, or a closing tag with nothing open, shows as text.
#pragma once

#include <string>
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
  int link = -1;  // index into the link ids, -1 outside any link
};

// One style per UTF-16 unit of `text`. With `linkIds`, link tags are markup too and their ids are appended
// in the order the links open; without it they show as text.
std::vector<CharStyle> ParseRichText(std::u16string_view text, std::vector<std::string>* linkIds = nullptr);

}  // namespace engine
