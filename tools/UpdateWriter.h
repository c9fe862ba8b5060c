// Writes the update folder that brings a package of revision `base` to revision `next` (see
// PackageLayout.h): the changed and new files and the server lists of version `version`.
#pragma once

#include <filesystem>
#include <string>

#include "ContentRevision.h"
#include "base/Result.h"

namespace tools {

base::Result<bool> WriteUpdate(const Revision& base, const Revision& next, const std::string& version,
                               const std::filesystem::path& out);

}  // namespace tools
