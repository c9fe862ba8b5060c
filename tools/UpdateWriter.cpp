/*
 * Writes the difference between two revisions as an update folder, through the same staging and
 * commit as a package. Changed files go out under their own paths, not stored names, and without a
 * layer. A file that only the base holds leaves no trace but its absence from the new lists.
 */
#include "UpdateWriter.h"

#include "PackageLayout.h"
#include "StagedFolder.h"
#include "client/config/GameConst.h"

namespace tools {

base::Result<bool> WriteUpdate(const Revision& base, const Revision& next, const std::string& version,
                               const std::filesystem::path& out) {
  auto staged = StagedFolder::Begin(out, kFullList);
  if (!staged) return base::Result<bool>::Fail(staged.Error());
  StagedFolder folder = std::move(staged).Value();
  for (const PackagedFile& file : next.files) {
    if (!file.path.ends_with(GameConst::RES_END)) continue;
    const PackagedFile* held = base.Find(file.path);
    // Content is compared byte for byte; a file new in this revision has no held counterpart and
    // is written.
    if (held != nullptr && held->content == file.content) continue;
    auto written = folder.Write(file.path, file.content);
    if (!written) return written;
  }
  // The list covers the whole new revision, including the unchanged files skipped above.
  const std::string list = ListText(version, ListedFiles(next));
  for (const char* path : {kFullList, kBaseList}) {
    auto written = folder.Write(path, base::ToBytes(list));
    if (!written) return written;
  }
  // Everything is in the package, so nothing is left for the background.
  auto written = folder.Write(kBackgroundList, base::ToBytes(ListText(version, {})));
  if (!written) return written;
  return folder.Commit();
}

}  // namespace tools
