/*
 * Lets scripts create LogData records and reach their texts; Show and fontStyle stay unbound.
 */
#include "client/devtools/LogData.h"
#include "script/Class.h"

void RegisterLogDataBindings(script::Binder& binder) {
  script::Class<LogData>(binder, "LogData")
      .Constructor<>()
      .StaticFunction("Init", &LogData::Init)
      .Field("output", &LogData::output)
      .Field("stack", &LogData::stack);
}
