/*
 * Lists folders and files in a fixed order and answers questions about names and relative paths.
 * Both listing functions share Collect and differ in the iterator and the kind of entry they ask
 * for.
 */
#include "client/devtools/detail/FolderListing.h"

#include <algorithm>
#include <filesystem>

#include "base/Utf.h"

namespace fs = std::filesystem;

namespace devtools::detail {

namespace {

// Matches the whole name by recursion, one pattern character at a time. For "a.cs" against "*.cs"
// the star first takes nothing and fails, then takes "a", and ".cs" matches the rest.
bool MatchesFrom(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == '*') {
    // The bound is inclusive so that a star can also take the entire name.
    for (std::size_t skip = 0; skip <= name.size(); ++skip)
      if (MatchesFrom(name.substr(skip), pattern.substr(1))) return true;
    return false;
  }
  if (name.empty() || (pattern.front() != '?' && pattern.front() != name.front())) return false;
  return MatchesFrom(name.substr(1), pattern.substr(1));
}

template <class Iterator>
std::vector<std::string> Collect(const std::string& root, bool folders) {
  std::vector<std::string> paths;
  for (const fs::directory_entry& entry : Iterator(root)) {
    // These tests follow symbolic links, but the recursive iterator does not enter linked folders
    // by default: such a folder is listed without its contents.
    if (folders ? entry.is_directory() : entry.is_regular_file()) paths.push_back(entry.path().string());
  }
  // Directory iterators promise no order; DirectorySync relies on parents coming first.
  std::ranges::sort(paths);
  return paths;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // A run of stars matches what one star matches; folding them keeps the search linear in them.
  std::string folded = "*";
  for (const char c : pattern)
    if (c != '*' || folded.back() != '*') folded.push_back(c);
  return MatchesFrom(name, folded);
}

std::vector<std::string> ListFolders(const std::string& root) {
  return Collect<fs::recursive_directory_iterator>(root, true);
}

std::vector<std::string> ListFiles(const std::string& root, bool allLevels) {
  return allLevels ? Collect<fs::recursive_directory_iterator>(root, false)
                   : Collect<fs::directory_iterator>(root, false);
}

std::string WithoutRoot(const std::string& path, const std::string& root) {
  // With root "art", "art/ui" becomes "/ui": the separator stays.
  return path.starts_with(root) ? path.substr(root.size()) : path;
}

bool ClimbsOut(std::string_view relative) {
  // Whole segments are compared, so "a/../b" climbs out and "a..b" does not.
  return std::ranges::any_of(base::SplitAt(relative, '/'),
                             [](std::string_view part) { return part == ".."; });
}

}  // namespace devtools::detail
