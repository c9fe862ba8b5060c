/*
 * Brings resource paths into forward-slash form, then cuts them to a parent folder or swaps the
 * data folder for "Assets". Both of those methods start from ForamtPath, so a change there reaches
 * them too.
 */
#include "client/core/PathTool.h"

#include <algorithm>

#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(PathTool, Hotfix0_ForamtPath);
KEEL_REGISTER_HOTFIX(PathTool, Hotfix0_GetParentPath);
KEEL_REGISTER_HOTFIX(PathTool, Hotfix0_GetEnginePath);

std::string PathTool::ForamtPath(std::string_view path) {
  KEEL_HOTFIX_STATIC(PathTool, Hotfix0_ForamtPath, path);
  std::string formatted(path);
  std::ranges::replace(formatted, '\\', '/');
  return formatted;
}

std::string PathTool::GetParentPath(std::string_view path, std::uint32_t level) {
  KEEL_HOTFIX_STATIC(PathTool, Hotfix0_GetParentPath, path, level);
  std::string parent = ForamtPath(path);
  for (std::uint32_t i = 0; i < level; ++i) {
    const std::size_t slash = parent.rfind('/');
    // Running out of slashes ends the climb early: "a/b" with level 5 gives "a", while "/a" with
    // level 1 gives an empty string.
    if (slash == std::string::npos) break;
    parent.resize(slash);
  }
  return parent;
}

std::string PathTool::GetEnginePath(std::string_view path) {
  KEEL_HOTFIX_STATIC(PathTool, Hotfix0_GetEnginePath, path);
  std::string enginePath = ForamtPath(path);
  const std::string& dataPath = engine::World::Current().App().Facts().dataPath;
  // An empty data path would match everywhere.
  if (dataPath.empty()) return enginePath;
  constexpr std::string_view kAssets = "Assets";
  // The search resumes behind the inserted "Assets", so a data path that occurs in that word
  // cannot match its own replacement and loop for ever.
  for (std::size_t at = enginePath.find(dataPath); at != std::string::npos;
       at = enginePath.find(dataPath, at + kAssets.size())) {
    enginePath.replace(at, dataPath.size(), kAssets);
  }
  return enginePath;
}
