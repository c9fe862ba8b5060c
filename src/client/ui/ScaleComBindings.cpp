/*
 * Registers ScaleCom for scripts on top of BaseCom, with its settings, its run state and its four
 * calls. OnFixedStep reads fields such as x_dis and time_begin at each step, so writing them
 * changes a run under way; setting bvalid to false ends it where it stands, without the callback.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/ScaleCom.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterScaleComBindings(script::Binder& binder) {
  script::Class<ScaleCom>(binder, "ScaleCom")
      .Base<BaseCom>()
      .Field("bvalid", &ScaleCom::bvalid)
      .Field("delay_time", &ScaleCom::delay_time)
      .Field("process_time", &ScaleCom::process_time)
      .Field("target_sacle", &ScaleCom::target_sacle)
      .Field("original_sacle", &ScaleCom::original_sacle)
      .Field("bdelay", &ScaleCom::bdelay)
      .Field("x_dis", &ScaleCom::x_dis)
      .Field("y_dis", &ScaleCom::y_dis)
      .Field("x_begin", &ScaleCom::x_begin)
      .Field("y_begin", &ScaleCom::y_begin)
      .Field("time_end", &ScaleCom::time_end)
      .Field("time_begin", &ScaleCom::time_begin)
      .Method("RunTo", &ScaleCom::RunTo)
      .Method("FromTo", &ScaleCom::FromTo)
      .Method("Revert", &ScaleCom::Revert)
      .Method("SetOriginal", &ScaleCom::SetOriginal);
}
