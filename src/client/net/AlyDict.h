// The builder of one analytics event: its name and its properties, with a list property that can be
// filled value by value before it is added.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/net/AlyList.h"
#include "platform/json/Json.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class AlyDict {
 public:
  explicit AlyDict(std::string eventKey);

  // Each logs and changes nothing for an empty key or a null value.
  void Add(const std::string& key, const std::optional<platform::Json>& value);
  void AddAlyList(const AlyList& list);
  // Starts a new list property of that key.
  void CreateCacheList(const std::string& cacheKey);
  void AddListValue(const std::optional<platform::Json>& value);
  // Adds the list under its key and drops it.
  void AddListToDict();
  // Logs each element's JSON kind as an error.
  void Test1(const std::optional<std::vector<platform::Json>>& values);
  void Log();
  static std::string GetValue(const platform::Json& v);

  std::string key;
  std::string cache_key;
  std::optional<std::vector<platform::Json>> cache_list;
  platform::Json properties;  // an object

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(AlyDict*, std::string));
  KEEL_HOTFIX_SLOT(Hotfix0_Add, void(AlyDict*, const std::string&, const std::optional<platform::Json>&));
  KEEL_HOTFIX_SLOT(Hotfix0_AddAlyList, void(AlyDict*, const AlyList&));
  KEEL_HOTFIX_SLOT(Hotfix0_CreateCacheList, void(AlyDict*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_AddListValue, void(AlyDict*, const std::optional<platform::Json>&));
  KEEL_HOTFIX_SLOT(Hotfix0_AddListToDict, void(AlyDict*));
  KEEL_HOTFIX_SLOT(Hotfix0_Test1, void(AlyDict*, const std::optional<std::vector<platform::Json>>&));
  KEEL_HOTFIX_SLOT(Hotfix0_Log, void(AlyDict*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetValue, std::string(const platform::Json&));
};

void RegisterAlyDictBindings(script::Binder& binder);
