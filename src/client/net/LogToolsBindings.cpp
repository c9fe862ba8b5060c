/*
 * Gives the scripts both LogTools calls, the path builder and the appending writer.
 */
#include "client/net/LogTools.h"
#include "script/Class.h"

void RegisterLogToolsBindings(script::Binder& binder) {
  script::Class<LogTools>(binder, "LogTools")
      .StaticFunction("GetFullPath", &LogTools::GetFullPath)
      .StaticFunction("WriteLog", &LogTools::WriteLog);
}
