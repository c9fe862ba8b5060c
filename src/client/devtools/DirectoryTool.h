// Mirrors an external resource folder tree into the project's resource tree during development: external
// paths lose their CJK characters and trailing "_"/"#" markers, project folders and files without an
// external twin are reported or deleted with their ".meta" companions, changed files are copied. All
// paths use "/"; every report goes to the error log. Every method carries a hot-fix hook.
#pragma once

#include <string>
#include <vector>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class DirectoryTool {
 public:
  static constexpr char SplitChar = '/';

  // Every backslash turned into "/".
  static std::string Format(const std::string& path);
  // With `deleteFirst`, removes the folder with everything in it; then creates the parent folder of
  // `directory`, so a file path may be given.
  static void Create(const std::string& directory, bool deleteFirst);
  // Every file below `source` whose name matches "*" + `search_pattern` and does not end with `ignore`,
  // copied to `target` + its path below `source` unless the target holds the same bytes.
  static void Copy(const std::string& source, const std::string& target, const std::string& search_pattern,
                   const std::string& ignore);
  // The "/"-separated paths of every file below `root` matching "*" + `search_pattern`, without those
  // ending with `ignore`. A missing root raises std::filesystem::filesystem_error.
  static std::vector<std::string> GetFiles(const std::string& root, const std::string& search_pattern,
                                           const std::string& ignore);
  // `engine_root` + the file's path below `external_root` without CJK characters and markers. A path
  // that does not start with `external_root` keeps its whole text.
  static std::string PathExternalToEngine(const std::string& file, const std::string& external_root,
                                          const std::string& engine_root);
  // Drops every character from U+4E00 to U+9FA5, then one trailing "_" or "#" of each segment.
  static std::string PathDeleteChinese(const std::string& path);
  // Copies every listed external file to its project path; a file whose project path would leave
  // `engine_root` is refused with a logged error.
  static void CoyeExternalToEngine(const std::string& external_root, const std::string& engine_root,
                                   const std::string& search_pattern, const std::string& ignore);

  // Reports project folders without an external twin.
  static void Sync(const std::string& external_root, const std::string& engine_root,
                   const std::string& search_pattern, const std::string& ignore);
  // Reports project folders and files without an external twin; changes nothing.
  static void Sync1(const std::string& external_root, const std::string& engine_root,
                    const std::string& search_pattern, const std::string& ignore);
  // Reports (or, with `deleteStale`, deletes) what has no external twin, then copies the external files.
  static void Sync2(const std::string& external_root, const std::string& engine_root,
                    const std::string& search_pattern, const std::string& ignore, bool deleteStale);

  using Text = const std::string&;
  KEEL_HOTFIX_SLOT(Hotfix0_Format, std::string(Text));
  KEEL_HOTFIX_SLOT(Hotfix0_Create, void(Text, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_Copy, void(Text, Text, Text, Text));
  KEEL_HOTFIX_SLOT(Hotfix0_GetFiles, std::vector<std::string>(Text, Text, Text));
  KEEL_HOTFIX_SLOT(Hotfix0_PathExternalToEngine, std::string(Text, Text, Text));
  KEEL_HOTFIX_SLOT(Hotfix0_PathDeleteChinese, std::string(Text));
  KEEL_HOTFIX_SLOT(Hotfix0_CoyeExternalToEngine, void(Text, Text, Text, Text));
  KEEL_HOTFIX_SLOT(Hotfix0_Sync, void(Text, Text, Text, Text));
  KEEL_HOTFIX_SLOT(Hotfix0_Sync1, void(Text, Text, Text, Text));
  KEEL_HOTFIX_SLOT(Hotfix0_Sync2, void(Text, Text, Text, Text, bool));
};

void RegisterDirectoryToolBindings(script::Binder& binder);
