/*
 * Exposes both text components to scripts with their settings as fields. The text is built on
 * waking, so settings written after that do not change it.
 */
#include "client/ui/LanguageCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterLanguageComBindings(script::Binder& binder) {
  script::Class<LanguageCom>(binder, "LanguageCom")
      .Base<engine::Component>()
      .Field("valid", &LanguageCom::valid)
      .Field("key", &LanguageCom::key)
      .Field("format", &LanguageCom::format);
  script::Class<LanguageProCom>(binder, "LanguageProCom")
      .Base<engine::Component>()
      .Field("key", &LanguageProCom::key)
      .Field("format", &LanguageProCom::format);
}
