/*
 * Decides which of five languages the client runs in and serves the scripts' texts for it. Init()
 * picks a code, stores it through set_cur_language, then derives the numeric code and the culture
 * from it; GetCurLanguageCode and GetCurLanguageStr run it on first use. Init(json_content) is a
 * separate step that keeps one language's texts out of a table holding several, and Get reads from
 * the result. Since the table is cut to the language current at load time, a later change of
 * language needs the table loaded again.
 */
#include "client/lang/LanguageUtil.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/Culture.h"
#include "base/Format.h"
#include "base/Log.h"
#include "client/config/GameConst.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_get_cur_language);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_set_cur_language);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix1_Init);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_DetermineSystemLanguage);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_SetLanguageCode);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_SetCultureInfo);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_GetCurLanguageCode);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_GetCurLanguageStr);
KEEL_REGISTER_HOTFIX(LanguageUtil, Hotfix0_Get);

namespace {

constexpr std::array<std::pair<std::string_view, LANGUAGE_TYPE>, 5> kLanguages = {{
    {"cn", LANGUAGE_TYPE::cn},
    {"en", LANGUAGE_TYPE::en},
    {"vn", LANGUAGE_TYPE::vn},
    {"tc", LANGUAGE_TYPE::tc},
    {"Russian", LANGUAGE_TYPE::Russian},
}};

// Null means an unknown code; otherwise the pointer leads into the constant array and stays valid
// for the whole run.
const std::pair<std::string_view, LANGUAGE_TYPE>* FindLanguage(std::string_view code) {
  const auto found = std::ranges::find(kLanguages, code, &std::pair<std::string_view, LANGUAGE_TYPE>::first);
  return found == kLanguages.end() ? nullptr : &*found;
}

// A string as it is, anything else as its JSON text.
std::string TextForm(const platform::Json& value) {
  return value.IsString() ? value.StringValue() : value.ToJson();
}

}  // namespace

std::string LanguageUtil::cur_language() {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_get_cur_language);
  return _cur_language;
}

bool LanguageUtil::set_cur_language(const std::string& value) {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_set_cur_language, value);
  const auto* language = FindLanguage(value);
  if (language == nullptr) {
    base::Log::Error("LanguageUtil", "cur_language: no language is named \"{0}\"", value);
    return false;
  }
  // Code and type change together, and only after the check. language_code is left alone, so
  // SetLanguageCode has to follow, as it does in Init().
  _cur_language = value;
  cur_type = language->second;
  return true;
}

void LanguageUtil::Init() {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_Init);
  std::string chosen;
  const auto store = platform::PreferenceStore::Current();
  // The key's presence picks the branch, not its value: a stored "fr" becomes "en" below and does
  // not fall through to LanguageFlag.
  if (store && store->HasKey("cur_language")) {
    chosen = store->GetString("cur_language");
  } else if (GameConst::LanguageFlag.empty()) {
    chosen = DetermineSystemLanguage();
  } else {
    chosen = GameConst::LanguageFlag;
  }
  // The stored text, LanguageFlag and the first supported language may each be none of the five;
  // set_cur_language would refuse such a code and leave the old language in place.
  if (FindLanguage(chosen) == nullptr) chosen = "en";
  set_cur_language(chosen);
  SetLanguageCode();
  SetCultureInfo();
  // Set last, so that an Init cut short by an exception runs again at the next GetCurLanguageCode
  // or GetCurLanguageStr.
  is_init = true;
}

std::string LanguageUtil::DetermineSystemLanguage() {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_DetermineSystemLanguage);
  const std::vector<std::string>& supported = GameConst::supportLanguages;
  std::string_view mapped;
  switch (engine::World::Current().App().Facts().systemLanguage) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
      mapped = "cn";
      break;
    case engine::SystemLanguage::ChineseTraditional:
      mapped = "tc";
      break;
    case engine::SystemLanguage::Vietnamese:
      mapped = "vn";
      break;
    case engine::SystemLanguage::Russian:
      mapped = "Russian";
      break;
    default:
      // English and every other language.
      return supported.empty() ? "en" : supported.front();
  }
  // An empty support list lets the mapped code through. With supportLanguages {"en", "cn"}, a
  // Vietnamese device maps to "vn", which is not found, and gets "en", the first entry.
  if (supported.empty() || std::ranges::find(supported, mapped) != supported.end())
    return std::string(mapped);
  return supported.front();
}

void LanguageUtil::SetLanguageCode() {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_SetLanguageCode);
  // A _cur_language of "vn" gives 3. A code written directly by a script, such as "fr", is
  // replaced by "en" and gives 2.
  if (const auto* language = FindLanguage(_cur_language)) {
    language_code = static_cast<std::int32_t>(language->second);
    return;
  }
  set_cur_language("en");
  language_code = static_cast<std::int32_t>(LANGUAGE_TYPE::en);
}

void LanguageUtil::SetCultureInfo() {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_SetCultureInfo);
  if (_cur_language != "cn") base::Culture::SetCurrent("en-US");
}

std::int32_t LanguageUtil::GetCurLanguageCode() {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_GetCurLanguageCode);
  if (!is_init) Init();
  return language_code;
}

std::string LanguageUtil::GetCurLanguageStr() {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_GetCurLanguageStr);
  if (!is_init) Init();
  return cur_language();
}

bool LanguageUtil::Init(std::string_view json_content) {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix1_Init, json_content);
  // The old table is dropped before parsing, so a failed load leaves a present but empty table,
  // and Get then answers with empty text and not with the key.
  auto& table = language_dict.emplace();
  const auto parsed = platform::Json::Parse(json_content);
  if (!parsed) {
    base::Log::Error("LanguageUtil", "Init: the language table is not JSON: " + parsed.Error());
    return false;
  }
  if (!parsed->IsObject()) {
    base::Log::Error("LanguageUtil", "Init: the language table is not a JSON object");
    return false;
  }
  bool complete = true;
  for (const auto& member : parsed->Members()) {
    // _cur_language is read as it stands, without starting Init(), so the language has to be
    // chosen before the table is loaded.
    const platform::Json* text = member.value.Find(_cur_language);
    if (text == nullptr) {
      base::Log::Error("LanguageUtil", "Init: key \"{0}\" has no text for language {1}", member.name,
                       _cur_language);
      complete = false;
      continue;
    }
    table[member.name] = TextForm(*text);
  }
  return complete;
}

std::string LanguageUtil::Get(const std::optional<std::string>& key) {
  KEEL_HOTFIX_STATIC(LanguageUtil, Hotfix0_Get, key);
  if (!key) {
    base::Log::Error("", "get key is null");
    return {};
  }
  if (!language_dict) {
    base::Log::Error("", "get language_code_dict is null:" + *key);
    return *key;
  }
  const auto found = language_dict->find(*key);
  if (found == language_dict->end()) {
    base::Log::Error("", "多语言不存在 key = :" + *key);
    return {};
  }
  return found->second;
}
