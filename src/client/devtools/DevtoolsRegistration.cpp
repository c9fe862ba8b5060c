#include "client/devtools/DevtoolsRegistration.h"

#include "client/devtools/DirectoryTool.h"
#include "client/devtools/GM.h"

void RegisterDevtoolsBindings(script::Binder& binder) {
  RegisterDirectoryToolBindings(binder);
  RegisterGMBindings(binder);
}

void RegisterDevtoolsTypes() {
  GM::StaticType();
}
