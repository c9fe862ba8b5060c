// What an update must fetch and how it is split, shared by the foreground checker and the background
// updater: the merge of the server list with the local list and the journal, the files' URLs and paths,
// and the download groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "client/update/FileDownloadGroup.h"
#include "client/update/VersionFileMap.h"

namespace UpdatePlan {

using FileList = FileDownloadGroup::FileList;

// The server entries still to download, in server-list order. Marks every server entry's downloadDone:
// the local flag for an unchanged file, true for one the journal proves, false for one to fetch. A
// journaled md5 that differs from the server's forces the download. The journal may be null (none read).
FileList Merge(const VersionFileMap& serverFileList, const VersionFileMap& localFileList,
               const VersionFileMap* completeDownloadFileList);

// Sets each file's downloadLocalPath (dataFolder + key + ".res"), downloadLocalPathTemp (that + "." +
// versionCode + ".download") and downloadServerUrl (resUrl + "/" + key + ".res"); returns the sum of their
// sizes in kilobytes. A key that is not a safe relative key (VersionListText::IsSafeKey), whose path could
// leave the data folder, fails the plan, logged.
base::Result<std::uint64_t> Locate(const FileList& files, const std::string& dataFolder,
                                   const std::string& resUrl, const std::string& versionCode);

// min(groupCount, n) groups (at least one when n > 0; none when n == 0); group j holds, in order, the
// files whose index i satisfies i mod g == j. Each group tries a file 10 times with a 20-second stall
// time-out.
std::vector<std::shared_ptr<FileDownloadGroup>> BuildGroups(const FileList& files, int groupCount);

// An optional "-" and decimal digits: the only version codes that may stand in a file name.
bool IsSafeVersionCode(std::string_view code);
// An http or https URL (the scheme in any case): the only resource URLs the updaters fetch from.
bool IsWebUrl(std::string_view url);

}  // namespace UpdatePlan
