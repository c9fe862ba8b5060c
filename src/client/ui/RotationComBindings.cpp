/*
 * Gives scripts the settings, the run state and the four public calls of RotationCom.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/RotationCom.h"
#include "script/Class.h"

void RegisterRotationComBindings(script::Binder& binder) {
  // bvalid tells whether a run is pending or under way; setting it to false ends the run without
  // callbacks. process_time is read at each fixed step, so a write also affects the current run.
  script::Class<RotationCom>(binder, "RotationCom")
      .Base<BaseCom>()
      .Field("bvalid", &RotationCom::bvalid)
      .Field("delay_time", &RotationCom::delay_time)
      .Field("process_time", &RotationCom::process_time)
      .Field("target_rot", &RotationCom::target_rot)
      .Field("original_rot", &RotationCom::original_rot)
      .Field("bdelay", &RotationCom::bdelay)
      .Field("z_dis", &RotationCom::z_dis)
      .Field("z_begin", &RotationCom::z_begin)
      .Field("time_end", &RotationCom::time_end)
      .Field("time_begin", &RotationCom::time_begin)
      .Method("RunTo", &RotationCom::RunTo)
      .Method("FromTo", &RotationCom::FromTo)
      .Method("Revert", &RotationCom::Revert)
      .Method("SetOriginal", &RotationCom::SetOriginal);
}
