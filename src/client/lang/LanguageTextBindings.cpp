/*
 * Offers the start-up text maps and their lookup to scripts as static members of a class named
 * LanguageText.
 */
#include "client/lang/LanguageText.h"
#include "script/Class.h"

void RegisterLanguageTextBindings(script::Binder& binder) {
  using T = LanguageText;
  script::Class<T>(binder, "LanguageText")
      .StaticField("Language_cn", &T::Language_cn)
      .StaticField("Language_en", &T::Language_en)
      .StaticField("Language_Russian", &T::Language_Russian)
      .StaticFunction("Get", &T::Get);
}
