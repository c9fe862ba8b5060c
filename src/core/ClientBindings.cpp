#include "core/ClientBindings.h"

#include "script/EngineBindings.h"

void RegisterClientBindings(script::Binder& binder) {
  script::RegisterEngineBindings(binder);
  RegisterMessengerBindings(binder);
  RegisterScriptTypeBindings(binder);
  RegisterScriptArrayBindings(binder);
  RegisterScriptListBindings(binder);
  RegisterScriptDictionaryBindings(binder);
  RegisterScriptDelegateBindings(binder);
  RegisterScriptHelperBindings(binder);
}
