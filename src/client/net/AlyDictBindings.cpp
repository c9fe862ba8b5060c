/*
 * Exposes AlyDict to scripts with its constructor, its fields and its methods, so that a script
 * can fill an event and hand it to AnalyticsTools.
 */
#include <optional>
#include <string>
#include <vector>

#include "client/net/AlyDict.h"
#include "client/net/detail/JsonStack.h"
#include "script/Class.h"

void RegisterAlyDictBindings(script::Binder& binder) {
  using D = AlyDict;
  // These three are parameter types of AlyDict's hotfix slots: GetValue takes the plain Json, Add
  // and AddListValue the optional one, and Test1 the optional list.
  binder.AddHotfixType<platform::Json>();
  binder.AddHotfixType<std::optional<platform::Json>>();
  binder.AddHotfixType<std::optional<std::vector<platform::Json>>>();
  script::Class<D>(binder, "AlyDict")
      .Constructor<std::string>()
      .Field("key", &D::key)
      .Field("cache_key", &D::cache_key)
      .Field("cache_list", &D::cache_list)
      .Field("properties", &D::properties)
      .Method("Add", &D::Add)
      .Method("AddAlyList", &D::AddAlyList)
      .Method("CreateCacheList", &D::CreateCacheList)
      .Method("AddListValue", &D::AddListValue)
      .Method("AddListToDict", &D::AddListToDict)
      .Method("Test1", &D::Test1)
      .Method("Log", &D::Log)
      .StaticFunction("GetValue", &D::GetValue);
}
