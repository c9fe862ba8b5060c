/*
 * Gathers the interop helpers' registrations behind one call, so the host needs only this entry
 * point. A new helper with bindings of its own needs its call added here.
 */
#include "client/lua/interop/InteropRegistration.h"

#include "client/lua/interop/ScriptArray.h"
#include "client/lua/interop/ScriptDelegate.h"
#include "client/lua/interop/ScriptDictionary.h"
#include "client/lua/interop/ScriptHelper.h"
#include "client/lua/interop/ScriptList.h"
#include "client/lua/interop/ScriptType.h"

void RegisterInteropBindings(script::Binder& binder) {
  RegisterScriptTypeBindings(binder);
  RegisterScriptArrayBindings(binder);
  RegisterScriptListBindings(binder);
  RegisterScriptDictionaryBindings(binder);
  RegisterScriptDelegateBindings(binder);
  RegisterScriptHelperBindings(binder);
}
