#include "client/devtools/DevtoolsRegistration.h"

#include "client/devtools/GameDebugData.h"
#include "client/devtools/GameLogScript.h"
#include "client/devtools/LogData.h"

void RegisterDevtoolsBindings(script::Binder& binder) {
  RegisterLogDataBindings(binder);
  RegisterGameDebugDataBindings(binder);
  RegisterGameLogScriptBindings(binder);
}

void RegisterDevtoolsTypes() {
  GameLogScript::StaticType();
}
