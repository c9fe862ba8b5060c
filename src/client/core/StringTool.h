// String splitting and path separators for the scripts and the client. Every member carries a hot-fix
// hook.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class StringTool {
 public:
  // Empty parts are kept: "a,,b" gives "a", "", "b"; "" gives one empty part.
  static std::vector<std::string> Split(std::string_view str, char c);
  // Every backslash turned into "/".
  static std::string PathCorrect(std::string_view path);

  KEEL_HOTFIX_SLOT(Hotfix0_Split, std::vector<std::string>(std::string_view, char));
  KEEL_HOTFIX_SLOT(Hotfix0_PathCorrect, std::string(std::string_view));
};

void RegisterStringToolBindings(script::Binder& binder);
