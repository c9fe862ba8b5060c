// Writes version lists as the update server serves them and as packages ship them: a "version;CODE;KB"
// header, then "key;abId;size;md5" per file (no done flag), keys in the order given. What
// `keel-tool list build` and `keel-tool package` write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "client/update/UpdateFileInfo.h"
#include "client/update/VersionFileMap.h"

namespace tools {

// Kilobytes rounded up: never 0 for a file that has bytes.
std::uint64_t SizeInKilobytes(std::uintmax_t bytes);

// The entry of a file with these bytes: abId = the key, its size, the MD5 of the bytes.
UpdateFileInfo ListEntryOf(const std::string& key, const base::Bytes& bytes);

// The header (code `version`, size the sum of the entries' sizes) followed by the entries.
VersionFileMap VersionListOf(const std::string& version, std::vector<UpdateFileInfo> entries);

std::string ServerListText(const VersionFileMap& list);

}  // namespace tools
