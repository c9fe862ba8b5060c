/*
 * Compares a project tree with an external tree and reports, or for a mirror can delete, what
 * exists only in the project. ReportOrDeleteStale first maps the external folders to project
 * paths, and stops there on a collision. It then lists the project folders once and passes that
 * list to the folder pass and, unless only folders are asked for, to the file pass. Since the list
 * is taken before deletion starts, both passes check that an entry still exists.
 */
#include "client/devtools/detail/DirectorySync.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "base/Log.h"
#include "client/devtools/DirectoryTool.h"
#include "client/devtools/detail/FolderListing.h"

namespace fs = std::filesystem;

namespace devtools::detail {

namespace {

constexpr const char* kDomain = "DirectoryTool";

// Project folder -> the external folder that maps to it.
using FolderMap = std::map<std::string, std::string>;

bool Mirrors(const SyncRequest& request) {
  return request.kind == SyncKind::Mirror;
}

// deleteStale counts only for a mirror; the other kinds report even when it is set.
bool Deletes(const SyncRequest& request) {
  return Mirrors(request) && request.deleteStale;
}

void LogCollision(const SyncRequest& request, const std::string& externalFolder,
                  const std::string& engineFolder) {
  if (Mirrors(request))
    base::Log::Error(kDomain, "外部存在相同目录，请调整外部目录后再同步; 外部目录{0}\nuEngine对应目录：{1}",
                     externalFolder, engineFolder);
  else
    base::Log::Error(kDomain, "存在相同目录; external_dir：{0}\nengine_root：{1}", externalFolder,
                     engineFolder);
}

// Returns the map, or nullopt at the first collision. It touches nothing on disk, so a failure
// here leaves both trees as they were. The external root itself is not in the listing and gets no
// entry.
std::optional<FolderMap> MapExternalFolders(const SyncRequest& request) {
  FolderMap map;
  for (const std::string& listed : ListFolders(request.externalRoot)) {
    const std::string externalFolder = DirectoryTool::Format(listed);
    const std::string engineFolder =
        DirectoryTool::PathExternalToEngine(externalFolder, request.externalRoot, request.engineRoot);
    // emplace keeps the existing entry when the key is taken, so second is false exactly when an
    // earlier external folder already claimed this project folder.
    if (!map.emplace(engineFolder, externalFolder).second) {
      LogCollision(request, externalFolder, engineFolder);
      return std::nullopt;
    }
  }
  return map;
}

// Removes the file or folder and the ".meta" file beside it.
void DeleteWithMeta(const std::string& path, const char* removedText) {
  // The error_code overloads report failure without throwing, so one locked file is logged and the
  // pass goes on with the next.
  std::error_code error;
  fs::remove_all(path, error);
  // The ".meta" file goes only after its owner is gone, so a failed delete does not strip it. A
  // missing ".meta" file is no error for fs::remove.
  if (!error) fs::remove(path + ".meta", error);
  if (error) {
    base::Log::Error(kDomain, "Sync2: cannot delete {0}: {1}", path, error.message());
    return;
  }
  base::Log::Error(kDomain, "{0}{1}", removedText, path);
}

void ReportOrDeleteFolders(const SyncRequest& request, const FolderMap& map,
                           const std::vector<std::string>& engineFolders) {
  for (const std::string& folder : engineFolders) {
    // Parents sort before their children, so once "art/old" is deleted, "art/old/icons" is still
    // in the list but no longer on disk, and is skipped. When only reporting, both get a message.
    if (map.contains(folder) || !fs::is_directory(folder)) continue;
    if (Deletes(request))
      DeleteWithMeta(folder, "删除已无效目录：");
    else if (Mirrors(request))
      base::Log::Error(kDomain, "外部资源目录，不存在对应目录; dir：{0}\nengine_root：{1}\n外部目录：{2}",
                       folder, request.engineRoot, request.externalRoot);
    else
      base::Log::Error(kDomain,
                       "外部资源目录，不存在对应目录; dir：{0}\nengine_root：{1}\nexternal_root：{2}", folder,
                       request.engineRoot, request.externalRoot);
  }
}

bool Ignored(const SyncRequest& request, const std::string& name) {
  // Every name ends with the empty string, so without the first test an empty ignore would leave
  // out all files. With ".meta", "a.png.meta" is ignored and "a.png" is not.
  return !request.ignore.empty() && name.ends_with(request.ignore);
}

void ReportOrDeleteFiles(const SyncRequest& request, const FolderMap& map,
                         const std::vector<std::string>& engineFolders) {
  for (const std::string& folder : engineFolders) {
    const auto twin = map.find(folder);
    // A folder without an external twin was dealt with by the folder pass, so its files are not
    // reported one by one.
    if (twin == map.end() || !fs::is_directory(folder)) continue;
    for (const std::string& file : ListFiles(folder, false)) {
      const std::string name = fs::path(file).filename().string();
      // The ".meta" file of a file deleted a moment ago is gone already.
      if (Ignored(request, name) || !fs::exists(file) || fs::is_regular_file(twin->second + "/" + name))
        continue;
      if (Deletes(request))
        DeleteWithMeta(file, "删除已无效文件：");
      else
        base::Log::Error(kDomain,
                         "外部资源目录，不存在对应资源; "
                         "file：{0}\nexternal_dir：{3}\nengine_root：{1}\nexternal_root：{2}",
                         file, request.engineRoot, request.externalRoot, twin->second);
    }
  }
}

}  // namespace

bool ReportOrDeleteStale(const SyncRequest& request) {
  const std::optional<FolderMap> map = MapExternalFolders(request);
  if (!map) return false;
  // Only a mirror may meet a project tree that does not exist yet: its copy creates it.
  if (Mirrors(request) && !fs::is_directory(request.engineRoot)) return true;
  // Listed after the check above, because listing a missing root throws.
  const std::vector<std::string> engineFolders = ListFolders(request.engineRoot);
  // Folders go first: a deleted folder takes its files along, and the file pass then has fewer to
  // look at.
  ReportOrDeleteFolders(request, *map, engineFolders);
  if (request.kind != SyncKind::Folders) ReportOrDeleteFiles(request, *map, engineFolders);
  return true;
}

std::string FormatRoot(const std::string& root) {
  // Formats first and trims after: "art//" ends as "art". The size test keeps a lone "/" from
  // becoming an empty path.
  std::string formatted = DirectoryTool::Format(root);
  while (formatted.size() > 1 && formatted.back() == '/') formatted.pop_back();
  return formatted;
}

}  // namespace devtools::detail
