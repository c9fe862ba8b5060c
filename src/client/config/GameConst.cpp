/*
 * Fills the shared statics in two stages and answers questions from them. InitJson parses the
 * start-up text and runs a table of readers over its members; one of them sets GameConfigKey, the
 * key GameConfigLoader::Init falls back on when it is given no name. InitChannel and
 * GetCrashReportId then read the entry that loader holds, so they belong after its load has
 * finished: an absent setting reads as empty text. A missing loader is logged and leaves the
 * statics as they were. The unpacking flag lives apart from both, in the preference store.
 */
#include "client/config/GameConst.h"

#include <charconv>
#include <functional>
#include <limits>
#include <string_view>

#include "base/Log.h"
#include "base/Utf.h"
#include "client/config/GameConfigLoader.h"
#include "client/config/JsonTextForm.h"
#include "client/core/TimeUtil.h"
#include "client/core/Util.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/GameSystemInfoGetter.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(GameConst, Hotfix0_InitJson);
KEEL_REGISTER_HOTFIX(GameConst, Hotfix0_InitChannel);
KEEL_REGISTER_HOTFIX(GameConst, Hotfix0_GetCrashReportId);
KEEL_REGISTER_HOTFIX(GameConst, Hotfix0_get_isAuditUseAssetsX);
KEEL_REGISTER_HOTFIX(GameConst, Hotfix0_get_GameSystemInfo);
KEEL_REGISTER_HOTFIX(GameConst, Hotfix0_IsOverOpenTime);
KEEL_REGISTER_HOTFIX(GameConst, Hotfix0_IsUncompressDone);
KEEL_REGISTER_HOTFIX(GameConst, Hotfix0_SetIsUncompressDone);

namespace {

using base::Result;
using platform::Json;

constexpr const char* kUncompressDoneKey = "_GAME_FINISH_COMPRESSED";

// Stores a member's value into its static; the error text when the value has the wrong type.
using Apply = std::function<std::optional<std::string>(const Json&)>;

// The returned reader holds a reference to its target, so the target must outlive it; the
// GameConst statics used here do. On a wrong type the target keeps its value, and the error text
// goes back for ApplyConfiguration to log.
Apply Bool(bool& target) {
  return [&target](const Json& value) -> std::optional<std::string> {
    const Result<bool> read = value.AsBool();
    if (!read) return read.Error();
    target = *read;
    return std::nullopt;
  };
}

Apply String(std::string& target) {
  return [&target](const Json& value) -> std::optional<std::string> {
    const Result<std::string> read = value.AsString();
    if (!read) return read.Error();
    target = *read;
    return std::nullopt;
  };
}

// Takes a value of any kind, so this reader cannot fail: an openTime written as 1700000000 or as
// "1700000000" gives the same text. A member that is present but null stores empty text over the
// default.
Apply Text(std::string& target) {
  return [&target](const Json& value) -> std::optional<std::string> {
    target = JsonTextForm(value);
    return std::nullopt;
  };
}

Apply Int32(std::int32_t& target) {
  return [&target](const Json& value) -> std::optional<std::string> {
    const Result<std::int64_t> read = value.AsInt64();
    if (!read) return read.Error();
    // Checked before the cast, which would otherwise change the number: 3000000000 fits the 64-bit
    // read but exceeds 2147483647, so it is refused and the target stays as it was.
    if (*read < std::numeric_limits<std::int32_t>::min() ||
        *read > std::numeric_limits<std::int32_t>::max()) {
      return value.NumberText() + " does not fit a 32-bit integer";
    }
    target = static_cast<std::int32_t>(*read);
    return std::nullopt;
  };
}

Apply Strings(std::vector<std::string>& target) {
  return [&target](const Json& value) -> std::optional<std::string> {
    if (!value.IsArray()) return std::string("it is not an array of strings");
    // Collected aside and moved over at the end, so that one item of the wrong type leaves the
    // previous list whole. An empty array is accepted and gives an empty list.
    std::vector<std::string> read;
    for (const Json& item : value.Items()) {
      const Result<std::string> text = item.AsString();
      if (!text) return "an item: " + text.Error();
      read.push_back(*text);
    }
    target = std::move(read);
    return std::nullopt;
  };
}

// Applies the members in table order, each only when present unless required; stops at the first fault.
bool ApplyConfiguration(const Json& root) {
  struct Key {
    const char* name;
    bool required;
    Apply apply;
  };
  // The order matters when a fault stops the run, since members further down are then not read.
  // ConfigKey fills GameConfigKey1 and also makes it the active GameConfigKey, while ConfigKey2 is
  // only stored. IsUseLog switches the log filter as soon as it is read; the narrower filter still
  // lets through the errors reported for later members.
  const Key keys[] = {
      {"IsUseSDK", true, Bool(GameConst::IsUseSDK)},
      {"StoreId", true, String(GameConst::StoreId)},
      {"ConfigKey2", true, String(GameConst::GameConfigKey2)},
      {"ConfigKey", true,
       [](const Json& value) {
         std::optional<std::string> error = String(GameConst::GameConfigKey1)(value);
         if (!error) GameConst::GameConfigKey = GameConst::GameConfigKey1;
         return error;
       }},
      {"IsUseLog", true,
       [](const Json& value) {
         std::optional<std::string> error = Bool(GameConst::UseLog)(value);
         if (!error)
           base::Log::SetFilter(GameConst::UseLog ? base::Log::Filter::All : base::Log::Filter::ErrorsOnly);
         return error;
       }},
      {"isUseGM", true, Bool(GameConst::UseGM)},
      {"SDKVZGameID", false, Text(GameConst::GameId)},
      {"SDKVZSecretKey", false, Text(GameConst::GameSecretKey)},
      {"SDKType", false, Int32(GameConst::SDKType)},
      {"PACKAGEID", false, Int32(GameConst::PackageId)},
      {"openTime", false, Text(GameConst::OpenTime)},
      {"isCompress", false, Bool(GameConst::isCompressed)},
      {"isUseXRes", false, Bool(GameConst::useXresInConfig)},
      {"isFullPackage", false, Bool(GameConst::isFullPackage)},
      {"isShowFlash", false, Bool(GameConst::isShowFlash)},
      {"isShowLogo", false, Bool(GameConst::isShowLogo)},
      {"isViewCache", false, Bool(GameConst::isViewCache)},
      {"language", false, String(GameConst::LanguageFlag)},
      {"isOpenBattle", false, Bool(GameConst::isOpenBattle)},
      {"supportLanguages", false, Strings(GameConst::supportLanguages)},
  };
  for (const Key& key : keys) {
    // An absent optional member leaves its static alone: without "isFullPackage" the flag stays
    // true, the value it is declared with, unless something changed it earlier.
    const Json* value = root.Find(key.name);
    if (value == nullptr) {
      if (!key.required) continue;
      base::Log::Error(
          "GameConst",
          std::string("InitJson: the start-up configuration lacks the required key \"") + key.name + "\"");
      return false;
    }
    if (const std::optional<std::string> error = key.apply(*value)) {
      base::Log::Error("GameConst", std::string("InitJson: \"") + key.name +
                                        "\" of the start-up configuration has the wrong type: " + *error);
      return false;
    }
  }
  return true;
}

// "true" or "false" in any letter case, white space around allowed; anything else is off and logged.
bool ParseSwitch(const GameConfigLoader& loader, const char* setting) {
  // An absent setting arrives here as empty text, so it counts as off and is logged like a
  // misspelt one. Example: " TRUE " is trimmed, lowered to "true" and turns the switch on, while
  // "1" is logged and off.
  std::string text(base::TrimWhiteSpace(loader.GetValue(setting)));
  // Lowers ASCII letters only, so the result does not depend on the locale of the device.
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (text == "true") return true;
  if (text != "false") base::Log::Error("", std::string(setting) + " 错误");
  return false;
}

// The caller's name goes into the log line only. Callers must test the result, which is null until
// a GameConfigLoader has woken and again after the registered one is destroyed.
GameConfigLoader* Loader(const char* what) {
  GameConfigLoader* loader = GameConfigLoader::Instance();
  if (loader == nullptr)
    base::Log::Error("GameConst", std::string(what) + ": no GameConfigLoader holds the game configuration");
  return loader;
}

// Returns a shared pointer, so the store stays alive while the caller uses it, even if another
// becomes current meanwhile. Null, already logged, when there is none.
std::shared_ptr<platform::PreferenceStore> Preferences(const char* what) {
  std::shared_ptr<platform::PreferenceStore> store = platform::PreferenceStore::Current();
  if (!store) base::Log::Error("GameConst", std::string(what) + ": no preference store is current");
  return store;
}

}  // namespace

bool GameConst::InitJson(const std::optional<std::string>& json) {
  KEEL_HOTFIX_STATIC(GameConst, Hotfix0_InitJson, json);
  if (!json) {
    base::Log::Error("GameConst",
                     "InitJson: there is no start-up configuration text (config2.json was not read)");
    return false;
  }
  const Result<Json> root = Json::Parse(*json);
  // The failed parse is tested first because root may be dereferenced only when it holds a value.
  // Valid JSON of another kind, such as an array, is refused too, but without a parser error to
  // append.
  if (!root || !root->IsObject()) {
    base::Log::Error("GameConst", "InitJson: the start-up configuration is not a JSON object" +
                                      (root ? std::string() : ": " + root.Error()));
    return false;
  }
  if (!ApplyConfiguration(*root)) return false;
  // A development override only: a release build must not let a stored preference turn the SDK off.
  if constexpr (keel::build::kDevelopmentSwitches) {
    // Runs after ApplyConfiguration, which would otherwise overwrite the override with the
    // required IsUseSDK. It can only turn the SDK off, and a missing store is passed over without
    // a log line because the override is optional.
    const std::shared_ptr<platform::PreferenceStore> store = platform::PreferenceStore::Current();
    if (store && store->GetInt("__Debug_SDK", 0) == 1) IsUseSDK = false;
  }
  return true;
}

void GameConst::InitChannel() {
  KEEL_HOTFIX_STATIC(GameConst, Hotfix0_InitChannel);
  const GameConfigLoader* loader = Loader("InitChannel");
  if (loader == nullptr) return;
  // From here each static is overwritten even when its setting is absent: channel and the token
  // become empty and the switches go off, including IsNetEncrypt, which is declared true.
  channel = loader->GetValue("channel");
  AnalyticsTools::CanUse = ParseSwitch(*loader, "AnalyticsToolsCanUse");
  IsUseAttribution = ParseSwitch(*loader, "AttributionCanUse");
  IsNetEncrypt = ParseSwitch(*loader, "isNetEncrypt");
  AttributionToken =
      loader->GetValue(Util::isIOS() ? "AttributionAppToken_iOS" : "AttributionAppToken_Android");
}

std::string GameConst::GetCrashReportId() {
  KEEL_HOTFIX_STATIC(GameConst, Hotfix0_GetCrashReportId);
  const GameConfigLoader* loader = Loader("GetCrashReportId");
  if (loader == nullptr) return {};
  return loader->GetValue(Util::isIOS() ? "crashReportId_iOS" : "crashReportId");
}

std::string GameConst::GameSystemInfo() {
  KEEL_HOTFIX_STATIC(GameConst, Hotfix0_get_GameSystemInfo);
  return GameSystemInfoGetter::GetInfoString();
}

bool GameConst::isAuditUseAssetsX() {
  KEEL_HOTFIX_STATIC(GameConst, Hotfix0_get_isAuditUseAssetsX);
  // Computed at each call, so a change to either flag shows in the next answer. The configuration
  // supplies useXresInConfig through "isUseXRes"; InitJson does not touch IsAudit.
  return IsAudit && useXresInConfig;
}

bool GameConst::IsOverOpenTime() {
  KEEL_HOTFIX_STATIC(GameConst, Hotfix0_IsOverOpenTime);
  // Decimal as the configuration writes it: white space around and one leading sign allowed.
  std::string_view text = base::TrimWhiteSpace(OpenTime);
  // std::from_chars accepts a leading minus but no plus, so a plus is taken off by hand.
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  std::int64_t openTime = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), openTime);
  // Parsing must use up the whole text, so "12a" is refused, as is a number beyond 64 bits. The
  // last test catches "+-5": once the plus is gone, "-5" would parse.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      (plus && text.starts_with('-'))) {
    base::Log::Error("GameConst", "IsOverOpenTime: OpenTime \"" + OpenTime + "\" is not a decimal number");
    return false;
  }
  // Strictly before: an opening time equal to the current second is not over yet.
  return openTime < TimeUtil::time();
}

bool GameConst::IsUncompressDone() {
  KEEL_HOTFIX_STATIC(GameConst, Hotfix0_IsUncompressDone);
  const std::shared_ptr<platform::PreferenceStore> store = Preferences("IsUncompressDone");
  // A key never stored reads as 0, so a first run, like a missing store, counts as not unpacked.
  return store && store->GetInt(kUncompressDoneKey, 0) == 1;
}

void GameConst::SetIsUncompressDone(bool isDone) {
  KEEL_HOTFIX_STATIC(GameConst, Hotfix0_SetIsUncompressDone, isDone);
  const std::shared_ptr<platform::PreferenceStore> store = Preferences("SetIsUncompressDone");
  if (!store) return;
  store->SetInt(kUncompressDoneKey, isDone ? 1 : 0);
  // Saved at once: a process killed after unpacking must not unpack again on its next start.
  store->Save();
}
