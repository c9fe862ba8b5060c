/*
 * Gathers the setup of the development tools behind two calls: one passes a single binder to each
 * tool's binding function, the other requests the static types of the components.
 */
#include "client/devtools/DevtoolsRegistration.h"

#include "client/devtools/DirectoryTool.h"
#include "client/devtools/GM.h"
#include "client/devtools/GameDebugData.h"
#include "client/devtools/GameLogScript.h"
#include "client/devtools/LogData.h"

void RegisterDevtoolsBindings(script::Binder& binder) {
  RegisterDirectoryToolBindings(binder);
  RegisterGMBindings(binder);
  RegisterLogDataBindings(binder);
  RegisterGameDebugDataBindings(binder);
  RegisterGameLogScriptBindings(binder);
}

void RegisterDevtoolsTypes() {
  GM::StaticType();
  GameLogScript::StaticType();
}
