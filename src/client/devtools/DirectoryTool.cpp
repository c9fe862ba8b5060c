/*
 * Maps files of an external tree to paths in the project tree and copies them there. The listing,
 * cleaning and copying methods build on each other: CoyeExternalToEngine lists with GetFiles,
 * derives each target through PathExternalToEngine and PathDeleteChinese, and hands the pair to
 * FileTool::Copy. The three Sync methods go through RunSync, which compares the trees in the
 * requested mode, and Sync2 goes on to copy. No state is kept between calls, but roots and files
 * must be in the same "/" form before one is cut from the other.
 */
#include "client/devtools/DirectoryTool.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "base/Utf.h"
#include "client/devtools/detail/DirectorySync.h"
#include "client/devtools/detail/FolderListing.h"
#include "client/update/FileTool.h"
#include "script/HotfixRegistry.h"

// Each slot declared in the class is registered here under the same name, and its method starts
// with KEEL_HOTFIX_STATIC; a new hooked method needs all three.
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_Format);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_Create);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_Copy);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_GetFiles);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_PathExternalToEngine);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_PathDeleteChinese);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_CoyeExternalToEngine);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_Sync);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_Sync1);
KEEL_REGISTER_HOTFIX(DirectoryTool, Hotfix0_Sync2);

namespace fs = std::filesystem;
using devtools::detail::SyncKind;

namespace {

constexpr const char* kDomain = "DirectoryTool";

// Both ends are included. Ideographs outside this block, such as U+3400, do not match and so stay
// in the path.
bool IsCjkIdeograph(char32_t codePoint) {
  return codePoint >= U'\u4E00' && codePoint <= U'\u9FA5';
}

// Formats both roots, so callers may pass them as the scripts gave them. The result tells Sync2
// whether to go on to copying; Sync and Sync1 ignore it.
bool RunSync(SyncKind kind, const std::string& external_root, const std::string& engine_root,
             const std::string& ignore, bool deleteStale) {
  return devtools::detail::ReportOrDeleteStale({.kind = kind,
                                                .externalRoot = devtools::detail::FormatRoot(external_root),
                                                .engineRoot = devtools::detail::FormatRoot(engine_root),
                                                .ignore = ignore,
                                                .deleteStale = deleteStale});
}

}  // namespace

std::string DirectoryTool::Format(const std::string& path) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_Format, path);
  std::string formatted = path;
  std::ranges::replace(formatted, '\\', SplitChar);
  return formatted;
}

void DirectoryTool::Create(const std::string& directory, bool deleteFirst) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_Create, directory, deleteFirst);
  std::error_code error;
  if (deleteFirst && fs::is_directory(directory)) fs::remove_all(directory, error);
  // The error is still clear when nothing had to be removed. After a failed removal the method
  // stops here, before the next call can overwrite the error.
  if (error) {
    base::Log::Error(kDomain, "Create: cannot delete {0}: {1}", directory, error.message());
    return;
  }
  // Only the parent is made: "a/b" with deleteFirst ends with "a" present and "a/b" gone, while
  // "a/b/" has the parent "a/b" and so creates that folder. A bare name has no parent and creates
  // nothing.
  const fs::path parent = fs::path(directory).parent_path();
  if (!parent.empty()) fs::create_directories(parent, error);
  if (error) base::Log::Error(kDomain, "Create: cannot create {0}: {1}", parent.string(), error.message());
}

void DirectoryTool::Copy(const std::string& source, const std::string& target,
                         const std::string& search_pattern, const std::string& ignore) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_Copy, source, target, search_pattern, ignore);
  // GetFiles returns paths with "/", so the root needs the same form for WithoutRoot to cut it
  // off.
  const std::string root = Format(source);
  for (const std::string& file : GetFiles(root, search_pattern, ignore))
    FileTool::Copy(file, target + devtools::detail::WithoutRoot(file, root), false);
}

std::vector<std::string> DirectoryTool::GetFiles(const std::string& root, const std::string& search_pattern,
                                                 const std::string& ignore) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_GetFiles, root, search_pattern, ignore);
  std::vector<std::string> files;
  for (const std::string& listed : devtools::detail::ListFiles(Format(root), true)) {
    // Pattern and ignore are tested against the file name alone, so folder names never include or
    // exclude a file.
    const std::string name = fs::path(listed).filename().string();
    if (!devtools::detail::MatchesPattern(name, search_pattern)) continue;
    // Every string ends with the empty string, so without the first test an empty ignore would
    // drop all files.
    if (!ignore.empty() && name.ends_with(ignore)) continue;
    files.push_back(Format(listed));
  }
  return files;
}

std::string DirectoryTool::PathExternalToEngine(const std::string& file, const std::string& external_root,
                                                const std::string& engine_root) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_PathExternalToEngine, file, external_root, engine_root);
  // Only the part below the external root is cleaned; engine_root keeps its text. external_root is
  // not formatted here, so it must already use "/" to match the formatted file.
  return engine_root + PathDeleteChinese(devtools::detail::WithoutRoot(Format(file), external_root));
}

std::string DirectoryTool::PathDeleteChinese(const std::string& path) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_PathDeleteChinese, path);
  std::string kept;
  // DecodeUtf8 moves pos past the character it reads, which both ends the loop and marks the bytes
  // to keep, from start up to pos.
  for (std::size_t pos = 0; pos < path.size();) {
    const std::size_t start = pos;
    // Bytes that are not UTF-8 are kept as they are: they name a file all the same.
    if (!IsCjkIdeograph(base::DecodeUtf8(path, pos))) kept.append(path, start, pos - start);
  }
  std::string joined;
  // A flag, because joined can still be empty after the first segment: "#/a" must become "/a", not
  // "a".
  bool first = true;
  for (std::string_view segment : base::SplitAt(kept, SplitChar)) {
    // Markers are cut after the ideographs are gone, so "map_" followed by an ideograph also
    // becomes "map". One marker goes per segment: "map__" gives "map_", and "icon#.png" keeps its
    // "#" because the segment ends with "png".
    if (segment.ends_with('_') || segment.ends_with('#')) segment.remove_suffix(1);
    if (!first) joined.push_back(SplitChar);
    joined.append(segment);
    first = false;
  }
  return joined;
}

void DirectoryTool::CoyeExternalToEngine(const std::string& external_root, const std::string& engine_root,
                                         const std::string& search_pattern, const std::string& ignore) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_CoyeExternalToEngine, external_root, engine_root, search_pattern,
                     ignore);
  const std::string external = devtools::detail::FormatRoot(external_root);
  const std::string engine = devtools::detail::FormatRoot(engine_root);
  for (const std::string& file : GetFiles(external, search_pattern, ignore)) {
    // In the test below the prefix check must come first, since substr throws when the target is
    // shorter than the engine root. A refused file is skipped and the loop goes on.
    const std::string target = PathExternalToEngine(file, external, engine);
    // A name such as "..#" loses its marker and would climb out of the project tree.
    if (!target.starts_with(engine) || devtools::detail::ClimbsOut(target.substr(engine.size()))) {
      base::Log::Error(kDomain, "CoyeExternalToEngine: {0} maps to {1}, outside {2}; not copied", file,
                       target, engine);
      continue;
    }
    FileTool::Copy(file, target, false);
  }
}

void DirectoryTool::Sync(const std::string& external_root, const std::string& engine_root,
                         const std::string& search_pattern, const std::string& ignore) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_Sync, external_root, engine_root, search_pattern, ignore);
  RunSync(SyncKind::Folders, external_root, engine_root, ignore, false);
}

void DirectoryTool::Sync1(const std::string& external_root, const std::string& engine_root,
                          const std::string& search_pattern, const std::string& ignore) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_Sync1, external_root, engine_root, search_pattern, ignore);
  RunSync(SyncKind::FoldersAndFiles, external_root, engine_root, ignore, false);
}

void DirectoryTool::Sync2(const std::string& external_root, const std::string& engine_root,
                          const std::string& search_pattern, const std::string& ignore, bool deleteStale) {
  KEEL_HOTFIX_STATIC(DirectoryTool, Hotfix0_Sync2, external_root, engine_root, search_pattern, ignore,
                     deleteStale);
  // Stale entries are handled before the copy, and a false result skips the copy altogether.
  // search_pattern narrows only the copying; the comparison is given just ignore.
  if (RunSync(SyncKind::Mirror, external_root, engine_root, ignore, deleteStale))
    CoyeExternalToEngine(external_root, engine_root, search_pattern, ignore);
}
