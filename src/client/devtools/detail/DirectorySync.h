// The report-and-delete pass shared by the three sync entry points: map the external folders to project
// folders, then walk the project tree for folders and files without an external twin.
#pragma once

#include <string>

namespace devtools::detail {

enum class SyncKind {
  Folders,          // reports folders only
  FoldersAndFiles,  // reports folders and files
  Mirror,           // reports or deletes, ahead of the copy
};

struct SyncRequest {
  SyncKind kind;
  // Formatted, without a trailing "/".
  std::string externalRoot;
  std::string engineRoot;
  std::string ignore;
  bool deleteStale = false;
};

// False, with the collision logged, when two external folders map to one project folder; nothing is
// changed then. A missing external root, or a missing project root outside a mirror, raises
// std::filesystem::filesystem_error.
bool ReportOrDeleteStale(const SyncRequest& request);

// A root as the sync compares it: "/" between segments and no trailing "/", so that "art" and "art/"
// name the same tree.
std::string FormatRoot(const std::string& root);

}  // namespace devtools::detail
