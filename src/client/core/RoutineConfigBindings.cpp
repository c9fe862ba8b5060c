/*
 * Lets scripts build the waits that a routine may yield: the enum names the kind and the Wait
 * class pairs it with seconds. The constructor with one argument leaves the seconds at 0, and
 * scripts can change both fields afterwards.
 */
#include "client/core/RoutineConfig.h"
#include "script/Class.h"

void RegisterRoutineConfigBindings(script::Binder& binder) {
  using Kind = RoutineConfig::WaitKind;
  using Wait = RoutineConfig::Wait;
  script::Class<RoutineConfig>(binder, "RoutineConfig")
      .Enum<Kind>("WaitKind", {{"EndOfFrame", Kind::EndOfFrame},
                               {"NextFixedStep", Kind::NextFixedStep},
                               {"GameSeconds", Kind::GameSeconds},
                               {"RealSeconds", Kind::RealSeconds}});
  // RoutineConfig.Wait(RoutineConfig.WaitKind.GameSeconds, 1.5); the seconds only count for the two
  // kinds of seconds.
  script::Class<Wait>(binder, "RoutineConfig.Wait")
      .Constructor<Kind>()
      .Constructor<Kind, double>()
      .Field("kind", &Wait::kind)
      .Field("seconds", &Wait::seconds);
}
