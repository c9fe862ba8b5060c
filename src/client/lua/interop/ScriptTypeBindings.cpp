/*
 * Shows ScriptType to scripts with a single property, its name.
 */
#include "client/lua/interop/ScriptType.h"
#include "script/Class.h"

void RegisterScriptTypeBindings(script::Binder& binder) {
  script::Class<ScriptType>(binder, "ScriptType").Property("Name", &ScriptType::Name);
}
