/*
 * Reduces an entry name to a relative path by working on the text alone, without looking at the
 * disk. Parts are kept as a stack, so ".." removes the part before it.
 */
#include "platform/codec/EntryPath.h"

#include <vector>

namespace platform {

base::Result<std::string> EntryPath::Normalise(std::string_view name) {
  if (name.empty()) return base::Result<std::string>::Fail("the name is empty");
  if (name.front() == '/') return base::Result<std::string>::Fail("the name is an absolute path");
  if (name.find('\\') != std::string_view::npos)
    return base::Result<std::string>::Fail("the name holds a backslash");

  std::vector<std::string_view> parts;
  while (!name.empty()) {
    std::size_t slash = name.find('/');
    std::string_view part = name.substr(0, slash);
    name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part != "..") {
      parts.push_back(part);
      continue;
    }
    // Tested at each "..", so "a/../../b" fails at the second one, although a later part would
    // lead down again.
    if (parts.empty()) return base::Result<std::string>::Fail("the name climbs out of the target folder");
    parts.pop_back();
  }

  std::string normalised;
  for (std::string_view part : parts) {
    if (!normalised.empty()) normalised += '/';
    normalised += part;
  }
  return normalised;
}

}  // namespace platform
