// File system listings and path pieces of the directory sync tool. Listings are sorted, so that a
// folder comes before everything in it, and use "/" between the root and what lies below it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace devtools::detail {

// Whether a file name matches "*" + `pattern`, where "*" stands for any run of characters and "?" for
// one byte.
bool MatchesPattern(std::string_view name, std::string_view pattern);
// Every folder below `root`, all levels. A missing root raises std::filesystem::filesystem_error.
std::vector<std::string> ListFolders(const std::string& root);
// The regular files below `root`: all levels, or only those directly in it.
std::vector<std::string> ListFiles(const std::string& root, bool allLevels);
// The path without its leading `root` text; a path outside the root keeps its whole text.
std::string WithoutRoot(const std::string& path, const std::string& root);
// Whether a "/"-separated path holds a ".." segment, which would lead out of the folder it is joined to.
bool ClimbsOut(std::string_view relative);

}  // namespace devtools::detail
