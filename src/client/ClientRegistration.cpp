/*
 * Gathers the subsystems' declarations into two separate lists: bindings, which go onto a binder,
 * and component types, which need none. ClientBinder runs the first list once on the global
 * binder; the second runs only when RegisterClientTypes is called.
 */
#include "client/ClientRegistration.h"

#include "client/boot/BootRegistration.h"
#include "client/config/ConfigRegistration.h"
#include "client/core/CoreRegistration.h"
#include "client/devtools/DevtoolsRegistration.h"
#include "client/files/FilesRegistration.h"
#include "client/lang/LangRegistration.h"
#include "client/lua/LuaRegistration.h"
#include "client/lua/interop/InteropRegistration.h"
#include "client/net/NetRegistration.h"
#include "client/resources/ResourcesRegistration.h"
#include "client/ui/UiRegistration.h"
#include "client/update/UpdateRegistration.h"
#include "script/Binder.h"
#include "script/EngineBindings.h"

void RegisterClientBindings(script::Binder& binder) {
  script::RegisterEngineBindings(binder);
  RegisterLuaBindings(binder);
  RegisterConfigBindings(binder);
  RegisterFilesBindings(binder);
  RegisterLangBindings(binder);
  RegisterCoreBindings(binder);
  RegisterResourcesBindings(binder);
  RegisterUiBindings(binder);
  RegisterInteropBindings(binder);
  RegisterNetBindings(binder);
  RegisterUpdateBindings(binder);
  RegisterBootBindings(binder);
  RegisterDevtoolsBindings(binder);
}

// The static's initialiser runs on the first call only, so nothing in the binding list may call
// back into ClientBinder while it is running.
script::Binder& ClientBinder() {
  // A second declaration of the same members would add every function again as an overload.
  static script::Binder& binder = []() -> script::Binder& {
    script::Binder& global = script::Binder::Global();
    RegisterClientBindings(global);
    return global;
  }();
  return binder;
}

// Not reached through ClientBinder, so startup code has to call it as well. Files and interop
// appear only in the binding list.
void RegisterClientTypes() {
  RegisterConfigTypes();
  RegisterCoreTypes();
  RegisterLangTypes();
  RegisterLuaTypes();
  RegisterResourcesTypes();
  RegisterUiTypes();
  RegisterNetTypes();
  RegisterBootTypes();
  RegisterUpdateTypes();
  RegisterDevtoolsTypes();
}
