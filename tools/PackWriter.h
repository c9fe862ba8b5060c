// Builds a script pack from a folder of Lua modules: every *.lua file below it, named by its path
// relative to the folder without the extension, in name order (the same folder always gives the same
// pack); with the flag "Y" each module is in the chunk layer. What `keel-tool pack build` and
// `keel-tool package` write, before the file layer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Result.h"

namespace tools {

inline constexpr std::string_view kModuleExtension = ".lua";

// Refused: a folder that is missing or holds no *.lua file, and an unreadable module.
base::Result<base::Bytes> BuildPackFolder(const std::filesystem::path& folder, const std::string& flag);

}  // namespace tools
