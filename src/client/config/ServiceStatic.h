// A small store of texts for the scripts that outlives a restart of the Lua state; nothing in the client
// reads it.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ServiceStatic {
 public:
  inline static bool SkipLogin = false;
  inline static std::string AccountJson;
  inline static std::string ChangeServerJson;
  inline static std::map<std::string, std::string, std::less<>> dict;

  static void Clear();
  // Ignored for a null or empty key; otherwise sets or replaces.
  static void SetValue(const std::optional<std::string>& key, const std::string& value);
  // Empty for a null, empty or absent key.
  static std::string GetValue(const std::optional<std::string>& key);

  KEEL_HOTFIX_SLOT(Hotfix0_Clear, void());
  KEEL_HOTFIX_SLOT(Hotfix0_SetValue, void(const std::optional<std::string>&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetValue, std::string(const std::optional<std::string>&));
};

void RegisterServiceStaticBindings(script::Binder& binder);
