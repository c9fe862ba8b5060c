// Writes a revision as a package folder (see PackageLayout.h) whose version lists carry `version`.
#pragma once

#include <filesystem>
#include <string>

#include "ContentRevision.h"
#include "base/Result.h"

namespace tools {

base::Result<bool> WritePackage(const Revision& revision, const std::string& version,
                                const std::filesystem::path& out);

}  // namespace tools
