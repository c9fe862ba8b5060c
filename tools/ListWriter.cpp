/*
 * Builds version lists in memory and writes them as text, with a header entry whose size is the
 * sum of the file entries.
 */
#include "ListWriter.h"

#include <memory>

#include "base/Format.h"
#include "platform/crypto/Md5.h"

namespace tools {

namespace {
constexpr std::uint64_t kKilobyte = 1024;
}  // namespace

std::uint64_t SizeInKilobytes(std::uintmax_t bytes) {
  // Adding 1023 before the division rounds up: 0 bytes give 0, 1 and 1024 give 1, and 1025 give 2.
  return static_cast<std::uint64_t>((bytes + kKilobyte - 1) / kKilobyte);
}

UpdateFileInfo ListEntryOf(const std::string& key, const base::Bytes& bytes) {
  UpdateFileInfo entry;
  entry.key = key;
  entry.abId = key;
  entry.size = SizeInKilobytes(bytes.size());
  entry.md5 = platform::Md5::Hex(bytes);
  return entry;
}

VersionFileMap VersionListOf(const std::string& version, std::vector<UpdateFileInfo> entries) {
  UpdateFileInfo header;
  header.key = "version";
  header.abId = version;
  header.isVersionInfo = true;
  // The sum has to be taken before the entries are moved out below. It adds rounded sizes, so two
  // files of one byte count as 2.
  for (const UpdateFileInfo& entry : entries) header.size += entry.size;
  VersionFileMap list;
  list.Set(std::move(header));
  for (UpdateFileInfo& entry : entries) list.Set(std::move(entry));
  return list;
}

std::string ServerListText(const VersionFileMap& list) {
  std::string text;
  for (const std::shared_ptr<UpdateFileInfo>& entry : list.Entries()) {
    // The line break goes between entries, so the text does not end with one.
    if (!text.empty()) text += '\n';
    text += entry->isVersionInfo
                ? base::Format("version;{0};{1}", entry->abId, entry->size)
                : base::Format("{0};{1};{2};{3}", entry->key, entry->abId, entry->size, entry->md5);
  }
  return text;
}

}  // namespace tools
