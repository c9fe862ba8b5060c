/*
 * Publishes LanguageUtil to scripts, both as checked operations and as raw state. Assigning
 * cur_language goes through set_cur_language and raises on an unknown code, while _cur_language,
 * cur_type and the other fields are bound directly to the variables, so a script that writes them
 * has to keep them in step itself. The name Init is bound twice: the casts pick the overload
 * without arguments, which chooses the language, and the one that takes the JSON text.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "client/lang/LanguageUtil.h"
#include "script/Class.h"

void RegisterLanguageUtilBindings(script::Binder& binder) {
  using L = LanguageUtil;
  // string_view and optional<string> are the parameter types of the hooks Hotfix1_Init and
  // Hotfix0_Get.
  binder.AddHotfixType<std::string_view>();
  binder.AddHotfixType<std::optional<std::string>>();
  // Writing cur_language with a name that is none of the five codes is an error at the script line that
  // tried, after the host has logged and refused it.
  script::Class<L>(binder, "LanguageUtil")
      .Enum<LANGUAGE_TYPE>("LANGUAGE_TYPE", {{"cn", LANGUAGE_TYPE::cn},
                                             {"en", LANGUAGE_TYPE::en},
                                             {"vn", LANGUAGE_TYPE::vn},
                                             {"tc", LANGUAGE_TYPE::tc},
                                             {"Russian", LANGUAGE_TYPE::Russian}})
      .StaticProperty("cur_language", &L::cur_language,
                      [](const std::string& code) {
                        if (!L::set_cur_language(code)) {
                          throw std::invalid_argument("'" + code + "' is not a language code");
                        }
                      })
      .StaticField("_cur_language", &L::_cur_language)
      .StaticField("cur_type", &L::cur_type)
      .StaticField("language_dict", &L::language_dict)
      .StaticField("language_code", &L::language_code)
      .StaticField("is_init", &L::is_init)
      .StaticFunction("Init", static_cast<void (*)()>(&L::Init))
      .StaticFunction("Init", static_cast<bool (*)(std::string_view)>(&L::Init))
      .StaticFunction("DetermineSystemLanguage", &L::DetermineSystemLanguage)
      .StaticFunction("SetLanguageCode", &L::SetLanguageCode)
      .StaticFunction("SetCultureInfo", &L::SetCultureInfo)
      .StaticFunction("GetCurLanguageCode", &L::GetCurLanguageCode)
      .StaticFunction("GetCurLanguageStr", &L::GetCurLanguageStr)
      .StaticFunction("Get", &L::Get);
}
