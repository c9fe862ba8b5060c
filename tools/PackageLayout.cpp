/*
 * Derives the stored names and version list text that WritePackage and WriteUpdate share, so both
 * folders describe a revision the same way.
 */
#include "PackageLayout.h"

#include "ListWriter.h"
#include "client/config/GameConst.h"
#include "platform/crypto/Md5.h"

namespace tools {

std::string StoredName(const std::string& path) {
  return platform::Md5::Hex(base::ToBytes(path));
}

std::vector<UpdateFileInfo> ListedFiles(const Revision& revision) {
  std::vector<UpdateFileInfo> entries;
  for (const PackagedFile& file : revision.files) {
    if (!file.path.ends_with(GameConst::RES_END)) continue;
    // The suffix is cut only after the check above, so "res/ui.res" is listed under the key
    // "res/ui".
    entries.push_back(
        ListEntryOf(file.path.substr(0, file.path.size() - GameConst::RES_END.size()), file.content));
  }
  return entries;
}

std::string ListText(const std::string& version, std::vector<UpdateFileInfo> entries) {
  return ServerListText(VersionListOf(version, std::move(entries)));
}

}  // namespace tools
