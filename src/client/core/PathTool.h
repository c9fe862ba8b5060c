// Path normalising for resource and engine paths. Every member carries a hot-fix hook.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class PathTool {
 public:
  // Every backslash turned into "/".
  static std::string ForamtPath(std::string_view path);
  // The formatted path cut at its last "/" `level` times, while it still holds one.
  static std::string GetParentPath(std::string_view path, std::uint32_t level);
  // The formatted path with the application's data folder replaced by "Assets".
  static std::string GetEnginePath(std::string_view path);

  KEEL_HOTFIX_SLOT(Hotfix0_ForamtPath, std::string(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_GetParentPath, std::string(std::string_view, std::uint32_t));
  KEEL_HOTFIX_SLOT(Hotfix0_GetEnginePath, std::string(std::string_view));
};

void RegisterPathToolBindings(script::Binder& binder);
