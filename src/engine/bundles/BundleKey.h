// The rule every bundle key keeps, wherever it comes from (scripts, dependency lists, the builder):
// relative, "/"-separated, no empty, "." or ".." segment, no backslash, colon or NUL, no leading "/".
// A key that keeps it cannot name a file outside the folder root it is joined to.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace engine {

// Keys and bundle file names compare in lower case (ASCII letters only, as paths are written).
inline std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Empty when the key is safe, otherwise why it is not.
inline std::string BundleKeyProblem(std::string_view key) {
  if (key.empty()) return "the key is empty";
  if (key.front() == '/') return "the key starts with \"/\"";
  if (key.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) {
    return "the key holds a backslash, a colon or a NUL";
  }
  for (std::size_t start = 0; start <= key.size();) {
    std::size_t end = key.find('/', start);
    if (end == std::string_view::npos) end = key.size();
    const std::string_view segment = key.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") {
      return "the key has an empty, \".\" or \"..\" segment";
    }
    start = end + 1;
  }
  return {};
}

}  // namespace engine
