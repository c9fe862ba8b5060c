// The two configuration files of a content tree, checked as the client reads them and put behind the
// head marker: "config2.json" must be a start-up configuration `GameConst::InitJson` accepts, and the
// game configuration must hold an object entry with "key" per member, one of them the entry of
// config2.json's "ConfigKey" (without it the client runs on empty settings).
#pragma once

#include <filesystem>

#include "ContentRevision.h"
#include "base/Result.h"

namespace tools {

base::Result<PackagedFile> StartupConfiguration(const std::filesystem::path& file);
// Call after StartupConfiguration, whose "ConfigKey" it looks for.
base::Result<PackagedFile> GameConfiguration(const std::filesystem::path& file);

}  // namespace tools
