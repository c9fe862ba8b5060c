/*
 * Lets scripts set the delay and the disable switch and read has_call, with the callbacks coming
 * from BaseCom.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/CallCom.h"
#include "script/Class.h"

void RegisterCallComBindings(script::Binder& binder) {
  script::Class<CallCom>(binder, "CallCom")
      .Base<BaseCom>()
      .Field("delay_time", &CallCom::delay_time)
      .Field("disable_call", &CallCom::disable_call)
      .Field("has_call", &CallCom::has_call);
}
