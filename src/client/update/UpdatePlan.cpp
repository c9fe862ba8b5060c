#include "client/update/UpdatePlan.h"

#include <algorithm>
#include <filesystem>

#include "base/Log.h"
#include "client/update/VersionListText.h"

namespace UpdatePlan {
namespace {

namespace fs = std::filesystem;

// The data folder as the prefix of the paths below it: normalised, with one trailing separator ("" for
// the current folder).
std::string FolderPrefix(const std::string& dataFolder) {
  std::string folder = (fs::path(dataFolder) / "").lexically_normal().string();
  if (folder == "./") folder.clear();
  return folder;
}

}  // namespace

FileList Merge(const VersionFileMap& serverFileList, const VersionFileMap& localFileList,
               const VersionFileMap* completeDownloadFileList) {
  FileList needed;
  for (const std::shared_ptr<UpdateFileInfo>& entry : serverFileList.Entries()) {
    if (entry->isVersionInfo) continue;
    bool need = true;
    if (const std::shared_ptr<UpdateFileInfo> local = localFileList.Find(entry->key)) {
      entry->downloadDone = local->downloadDone;
      need = local->md5 != entry->md5;
    }
    const std::shared_ptr<UpdateFileInfo> journaled =
        completeDownloadFileList ? completeDownloadFileList->Find(entry->key) : nullptr;
    if (journaled && journaled->md5 == entry->md5) {
      entry->downloadDone = true;
      continue;
    }
    // A journaled copy the server no longer wants lies in the data folder: fetch it whatever the local
    // list says.
    if (journaled || need) {
      entry->downloadDone = false;
      needed.push_back(entry);
    }
  }
  return needed;
}

base::Result<std::uint64_t> Locate(const FileList& files, const std::string& dataFolder,
                                   const std::string& resUrl, const std::string& versionCode) {
  // A safe key has only named segments, so the joined path is already normal and stays below the folder:
  // no path object per file (thousands of files are located in one frame).
  const std::string prefix = FolderPrefix(dataFolder);
  std::uint64_t total = 0;
  for (const std::shared_ptr<UpdateFileInfo>& file : files) {
    if (!VersionListText::IsSafeKey(file->key)) {
      return base::LoggedFailure<std::uint64_t>("UpdatePlan", "the key \"{0}\" leaves the data folder {1}",
                                                file->key, dataFolder);
    }
    file->downloadLocalPath = prefix + file->key + ".res";
    file->downloadLocalPathTemp = file->downloadLocalPath + "." + versionCode + ".download";
    file->downloadServerUrl = resUrl + "/" + file->key + ".res";
    total += file->size;
  }
  return total;
}

std::vector<std::shared_ptr<FileDownloadGroup>> BuildGroups(const FileList& files, int groupCount) {
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(groupCount, 1)), files.size());
  std::vector<FileList> lists(count);
  for (std::size_t i = 0; i < files.size(); ++i) lists[i % count].push_back(files[i]);
  std::vector<std::shared_ptr<FileDownloadGroup>> groups;
  for (FileList& list : lists) groups.push_back(std::make_shared<FileDownloadGroup>(std::move(list)));
  return groups;
}

bool IsSafeVersionCode(std::string_view code) {
  if (code.starts_with('-')) code.remove_prefix(1);
  return !code.empty() && code.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsWebUrl(std::string_view url) {
  const std::size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon + 3 == url.size()) return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return scheme == "http" || scheme == "https";
}

}  // namespace UpdatePlan
