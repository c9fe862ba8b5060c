// Appends texts to named log files "{0}/Log/{1}.txt" in the persistent data folder, each text followed
// by a blank line. A name must be a plain file name: empty names, paths and names with "..", NUL or
// control characters are refused, so a file never lands outside the "Log" folder.
#pragma once

#include <string>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class LogTools {
 public:
  static std::string GetFullPath(const std::string& name);
  // UTF-8 without a byte-order mark. False, logged, for a refused name or a failed write.
  static bool WriteLog(const std::string& name, const std::string& content);

  KEEL_HOTFIX_SLOT(Hotfix0_GetFullPath, std::string(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_WriteLog, bool(const std::string&, const std::string&));
};

void RegisterLogToolsBindings(script::Binder& binder);
