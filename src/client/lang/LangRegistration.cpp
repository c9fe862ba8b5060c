/*
 * Forwards one binder to the three language binding functions, and separately calls NotNet's
 * StaticType for type registration.
 */
#include "client/lang/LangRegistration.h"

#include "client/lang/LanguageText.h"
#include "client/lang/LanguageUtil.h"
#include "client/lang/NotNet.h"

void RegisterLangBindings(script::Binder& binder) {
  RegisterLanguageUtilBindings(binder);
  RegisterLanguageTextBindings(binder);
  RegisterNotNetBindings(binder);
}

void RegisterLangTypes() {
  NotNet::StaticType();
}
