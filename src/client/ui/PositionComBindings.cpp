/*
 * Opens PositionCom to scripts on top of BaseCom, with both the settings and the working values of
 * a run as fields.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/PositionCom.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterPositionComBindings(script::Binder& binder) {
  // A field write only stores the value: a changed target_pos moves nothing until OnStart reads it
  // with runstart set, and a changed original_pos waits for Revert.
  script::Class<PositionCom>(binder, "PositionCom")
      .Base<BaseCom>()
      .Field("process_time", &PositionCom::process_time)
      .Field("target_pos", &PositionCom::target_pos)
      .Field("original_pos", &PositionCom::original_pos)
      .Field("x_dis", &PositionCom::x_dis)
      .Field("y_dis", &PositionCom::y_dis)
      .Field("x_begin", &PositionCom::x_begin)
      .Field("y_begin", &PositionCom::y_begin)
      .Field("time_end", &PositionCom::time_end)
      .Field("time_begin", &PositionCom::time_begin)
      .Field("runstart", &PositionCom::runstart)
      .Field("runstart_delayTime", &PositionCom::runstart_delayTime)
      .Field("bdelay", &PositionCom::bdelay)
      .Field("delayTime", &PositionCom::delayTime)
      .Method("RunTo", &PositionCom::RunTo)
      .Method("FromTo", &PositionCom::FromTo)
      .Method("Revert", &PositionCom::Revert)
      .Method("SetOriginal", &PositionCom::SetOriginal);
}
