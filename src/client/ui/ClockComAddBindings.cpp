/*
 * Binds both parts and the last computed time, so scripts can configure or replace the parts.
 */
#include "client/ui/ClockComAdd.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterClockComAddBindings(script::Binder& binder) {
  script::Class<ClockComAdd>(binder, "ClockComAdd")
      .Base<engine::Component>()
      .Field("tcb", &ClockComAdd::tcb)
      .Field("lcb", &ClockComAdd::lcb)
      .Field("cur_time", &ClockComAdd::cur_time);
}
