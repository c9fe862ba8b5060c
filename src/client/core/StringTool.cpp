/*
 * Splits strings at a character and turns backslashes into forward slashes.
 */
#include "client/core/StringTool.h"

#include <algorithm>

#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(StringTool, Hotfix0_Split);
KEEL_REGISTER_HOTFIX(StringTool, Hotfix0_PathCorrect);

std::vector<std::string> StringTool::Split(std::string_view str, char c) {
  KEEL_HOTFIX_STATIC(StringTool, Hotfix0_Split, str, c);
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = str.find(c, start);
    // For the last part `end` is npos, and the huge count is clamped by substr to what remains. A
    // trailing separator leaves `start` equal to the size, which substr accepts and answers with
    // an empty part.
    parts.emplace_back(str.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string StringTool::PathCorrect(std::string_view path) {
  KEEL_HOTFIX_STATIC(StringTool, Hotfix0_PathCorrect, path);
  std::string corrected(path);
  std::ranges::replace(corrected, '\\', '/');
  return corrected;
}
