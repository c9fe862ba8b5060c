/*
 * Collects one event's properties in a JSON object, which AnalyticsTools reads when it sends the
 * event. Single values and whole AlyLists go in through Add, which refuses an empty name or a null
 * value. A list can also be built in steps, in this order: CreateCacheList opens it, AddListValue
 * appends to it, and AddListToDict passes it to Add and closes it.
 */
#include "client/net/AlyDict.h"

#include "base/Log.h"
#include "client/core/Util.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(AlyDict, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(AlyDict, Hotfix0_Add);
KEEL_REGISTER_HOTFIX(AlyDict, Hotfix0_AddAlyList);
KEEL_REGISTER_HOTFIX(AlyDict, Hotfix0_CreateCacheList);
KEEL_REGISTER_HOTFIX(AlyDict, Hotfix0_AddListValue);
KEEL_REGISTER_HOTFIX(AlyDict, Hotfix0_AddListToDict);
KEEL_REGISTER_HOTFIX(AlyDict, Hotfix0_Test1);
KEEL_REGISTER_HOTFIX(AlyDict, Hotfix0_Log);
KEEL_REGISTER_HOTFIX(AlyDict, Hotfix0_GetValue);

namespace {

constexpr const char* kDomain = "AlyDict";

const char* KindName(const platform::Json& value) {
  switch (value.GetKind()) {
    case platform::Json::Kind::Null:
      return "null";
    case platform::Json::Kind::Bool:
      return "bool";
    case platform::Json::Kind::Number:
      return value.IsDouble() ? "double" : "long";
    case platform::Json::Kind::String:
      return "string";
    case platform::Json::Kind::Array:
      return "list";
    case platform::Json::Kind::Object:
      return "dictionary";
  }
  // Reached only by a kind outside the cases above; without it the function would end with no
  // value.
  return "?";
}

platform::Json ListJson(const std::vector<platform::Json>& values) {
  platform::Json list = platform::Json::Array();
  for (const platform::Json& value : values) list.Push(value);
  return list;
}

}  // namespace

// The macro gets the member key, because eventKey has already been moved from.
AlyDict::AlyDict(std::string eventKey) : key(std::move(eventKey)), properties(platform::Json::Object()) {
  KEEL_HOTFIX_CTOR(AlyDict, c_Hotfix0_ctor, key);
}

void AlyDict::Add(const std::string& name, const std::optional<platform::Json>& value) {
  KEEL_HOTFIX(AlyDict, Hotfix0_Add, name, value);
  if (name.empty()) {
    base::Log::Error(kDomain, "key 不能空");
  } else if (!value || value->IsNull()) {
    base::Log::Error(kDomain, "value 不能空");
  } else {
    properties.Set(name, *value);
  }
}

void AlyDict::AddAlyList(const AlyList& list) {
  KEEL_HOTFIX(AlyDict, Hotfix0_AddAlyList, list);
  // An empty AlyList still goes in, as an empty array, since Add refuses only null; AddListToDict
  // refuses an empty list.
  Add(list.key, ListJson(list.list));
}

void AlyDict::CreateCacheList(const std::string& cacheKey) {
  KEEL_HOTFIX(AlyDict, Hotfix0_CreateCacheList, cacheKey);
  if (cacheKey.empty()) {
    base::Log::Error(kDomain, "key 不能空");
    return;
  }
  cache_key = cacheKey;
  // A list that was not yet added is dropped here, and the new one starts empty.
  cache_list.emplace();
}

void AlyDict::AddListValue(const std::optional<platform::Json>& value) {
  KEEL_HOTFIX(AlyDict, Hotfix0_AddListValue, value);
  if (!value || value->IsNull()) {
    base::Log::Error(kDomain, "AddListValue 值为空\n{0}", Util::GetTraceback());
  } else if (!cache_list) {
    base::Log::Error(kDomain, "列表值不存在\n{0}", Util::GetTraceback());
  } else {
    cache_list->push_back(*value);
  }
}

void AlyDict::AddListToDict() {
  KEEL_HOTFIX(AlyDict, Hotfix0_AddListToDict);
  if (!cache_list || cache_list->empty()) {
    base::Log::Error(kDomain, "列表值不存在:{0}\n{1}", cache_key, Util::GetTraceback());
    return;
  }
  Add(cache_key, ListJson(*cache_list));
  // With no list again, a further AddListValue logs an error until CreateCacheList runs. Values 1
  // and 2 cached under "a" leave "a": [1, 2] in properties.
  cache_list.reset();
}

void AlyDict::Test1(const std::optional<std::vector<platform::Json>>& values) {
  KEEL_HOTFIX(AlyDict, Hotfix0_Test1, values);
  if (!values) {
    base::Log::Error(kDomain, "list is null");
    return;
  }
  for (const platform::Json& value : *values) base::Log::Error(kDomain, KindName(value));
}

void AlyDict::Log() {
  KEEL_HOTFIX(AlyDict, Hotfix0_Log);
}

std::string AlyDict::GetValue(const platform::Json& v) {
  KEEL_HOTFIX_STATIC(AlyDict, Hotfix0_GetValue, v);
  // A string comes back bare, without JSON quotes; other kinds come back as JSON text, so a true
  // gives the text true.
  return v.IsString() ? v.StringValue() : v.ToJson();
}
