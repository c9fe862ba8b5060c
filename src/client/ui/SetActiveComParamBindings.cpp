/*
 * Registers both kinds of activation entry with default constructors, so that scripts can create
 * one and fill in its fields. SetActiveComParam builds on BehaviourParam; DelaySetActiveParam is a
 * plain record.
 */
#include "client/ui/BehaviourParam.h"
#include "client/ui/SetActiveComParam.h"
#include "script/Class.h"

void RegisterSetActiveComParamBindings(script::Binder& binder) {
  script::Class<SetActiveComParam>(binder, "SetActiveComParam")
      .Base<BehaviourParam>()
      .Constructor<>()
      .Field("taget", &SetActiveComParam::taget)
      .Field("delay_time", &SetActiveComParam::delay_time)
      .Field("delay_active", &SetActiveComParam::delay_active)
      .Field("need_init", &SetActiveComParam::need_init)
      .Field("init_active", &SetActiveComParam::init_active);
  // need_init starts false in this record but true in SetActiveComParam, so scripts should set it
  // rather than count on one default.
  script::Class<DelaySetActiveParam>(binder, "DelaySetActiveParam")
      .Constructor<>()
      .Field("time", &DelaySetActiveParam::time)
      .Field("taget", &DelaySetActiveParam::taget)
      .Field("active", &DelaySetActiveParam::active)
      .Field("need_init", &DelaySetActiveParam::need_init)
      .Field("init_active", &DelaySetActiveParam::init_active);
}
