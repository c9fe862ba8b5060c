// The client's current language, chosen once per process, and the text table the scripts load for it.
// Every member carries a hot-fix hook. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

enum class LANGUAGE_TYPE { cn = 1, en = 2, vn = 3, tc = 4, Russian = 5 };

class LanguageUtil {
 public:
  // The current language code behind cur_language; scripts may write it directly, which SetLanguageCode
  // puts right when the code is none of the five.
  inline static std::string _cur_language = "cn";
  inline static LANGUAGE_TYPE cur_type = LANGUAGE_TYPE::en;
  // Key -> text in the current language; empty until the scripts load a table.
  inline static std::optional<std::unordered_map<std::string, std::string>> language_dict;
  inline static std::int32_t language_code = 0;
  inline static bool is_init = false;

  static std::string cur_language();
  // Stores a code of the five languages ("cn", "en", "vn", "tc", "Russian", case-sensitive) with its
  // cur_type; any other name is refused with a logged error and changes nothing.
  static bool set_cur_language(const std::string& value);

  // Chooses the language: the player's stored choice, else the configured one, else the device's.
  static void Init();
  static std::string DetermineSystemLanguage();
  static void SetLanguageCode();
  // Numbers format as en-US unless the language is "cn", which keeps the culture the host set.
  static void SetCultureInfo();
  static std::int32_t GetCurLanguageCode();
  static std::string GetCurLanguageStr();

  // Loads the scripts' table, a JSON object of key -> {language code: text}, into a new language_dict.
  // A key without a text for the current language is logged and skipped; false when any was skipped
  // or the text is not such an object.
  static bool Init(std::string_view json_content);
  // The text of the key; the key itself when no table is loaded, empty for a missing or null key.
  static std::string Get(const std::optional<std::string>& key);

  KEEL_HOTFIX_SLOT(Hotfix0_get_cur_language, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_set_cur_language, bool(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void());
  KEEL_HOTFIX_SLOT(Hotfix1_Init, bool(std::string_view));
  KEEL_HOTFIX_SLOT(Hotfix0_DetermineSystemLanguage, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_SetLanguageCode, void());
  KEEL_HOTFIX_SLOT(Hotfix0_SetCultureInfo, void());
  KEEL_HOTFIX_SLOT(Hotfix0_GetCurLanguageCode, std::int32_t());
  KEEL_HOTFIX_SLOT(Hotfix0_GetCurLanguageStr, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_Get, std::string(const std::optional<std::string>&));
};

void RegisterLanguageUtilBindings(script::Binder& binder);
