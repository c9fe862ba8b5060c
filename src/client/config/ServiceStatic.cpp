/*
 * Keeps script texts in process-wide statics, so they last until Clear or an overwrite. SetValue
 * and GetValue refuse the same keys, null and empty.
 */
#include "client/config/ServiceStatic.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ServiceStatic, Hotfix0_Clear);
KEEL_REGISTER_HOTFIX(ServiceStatic, Hotfix0_SetValue);
KEEL_REGISTER_HOTFIX(ServiceStatic, Hotfix0_GetValue);

void ServiceStatic::Clear() {
  KEEL_HOTFIX_STATIC(ServiceStatic, Hotfix0_Clear);
  AccountJson.clear();
  ChangeServerJson.clear();
  SkipLogin = false;
  // Clear resets the three named fields as well as the map, so a new field needs its own line
  // here.
  dict.clear();
}

void ServiceStatic::SetValue(const std::optional<std::string>& key, const std::string& value) {
  KEEL_HOTFIX_STATIC(ServiceStatic, Hotfix0_SetValue, key, value);
  if (!key || key->empty()) return;
  dict.insert_or_assign(*key, value);
}

std::string ServiceStatic::GetValue(const std::optional<std::string>& key) {
  KEEL_HOTFIX_STATIC(ServiceStatic, Hotfix0_GetValue, key);
  if (!key || key->empty()) return {};
  const auto found = dict.find(*key);
  return found == dict.end() ? std::string() : found->second;
}
