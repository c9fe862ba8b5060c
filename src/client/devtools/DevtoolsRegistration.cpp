#include "client/devtools/DevtoolsRegistration.h"

#include "client/devtools/DirectoryTool.h"

void RegisterDevtoolsBindings(script::Binder& binder) {
  RegisterDirectoryToolBindings(binder);
}

void RegisterDevtoolsTypes() {}
