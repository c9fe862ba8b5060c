/*
 * Opens PositionWorldCom to scripts on top of BaseCom, including the working values of a run.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/PositionWorldCom.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterPositionWorldComBindings(script::Binder& binder) {
  using Com = PositionWorldCom;
  // RunTo is overloaded, so each registration needs a cast to pick its signature; both share one
  // script name, and a signature changed in the class must be changed in its cast too.
  script::Class<Com>(binder, "PositionWorldCom")
      .Base<BaseCom>()
      .Field("target_pos", &Com::target_pos)
      .Field("bdelay", &Com::bdelay)
      .Field("delayTime", &Com::delayTime)
      .Field("can_run_time", &Com::can_run_time)
      .Field("time_begin", &Com::time_begin)
      .Field("process_time", &Com::process_time)
      .Field("from_trans", &Com::from_trans)
      .Field("to_trans", &Com::to_trans)
      .Field("disv3", &Com::disv3)
      .Field("beginv3", &Com::beginv3)
      .Method("RunTo", static_cast<void (Com::*)(float, float, float, float)>(&Com::RunTo))
      .Method("RunTo", static_cast<void (Com::*)(engine::Transform*, float)>(&Com::RunTo))
      .Method("FromTo", &Com::FromTo)
      .Method("RunInTransfrom", &Com::RunInTransfrom);
}
