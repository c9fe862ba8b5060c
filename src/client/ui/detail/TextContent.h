// The content rules of the UIUtil text setters: line breaks written as backslash and n, and colour tags.
#pragma once

#include <string>

#include "base/Format.h"

namespace ui_detail {

// Scripts write line breaks as the two characters backslash and n.
inline std::string WithNewlines(const std::string& content) {
  std::string out;
  out.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\\' && i + 1 < content.size() && content[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += content[i];
    }
  }
  return out;
}

inline std::string Coloured(const std::string& content, const std::string& color) {
  if (content.empty()) return {};
  return base::Format("<color=#{1}>{0}</color>", WithNewlines(content), color);
}

}  // namespace ui_detail
