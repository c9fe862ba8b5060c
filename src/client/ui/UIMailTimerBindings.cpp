/*
 * Exposes UIMailTimer to scripts: the unit words, the countdown table, the list and the methods
 * around them. StartTimer is not bound; the countdown is started by OnEnable.
 */
#include "client/ui/UIMailTimer.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIMailTimerBindings(script::Binder& binder) {
  using U = UIMailTimer;
  script::Class<U>(binder, "UIMailTimer")
      .Base<engine::Component>()
      .Field("day", &U::day)
      .Field("hour", &U::hour)
      .Field("minute", &U::minute)
      .Field("second", &U::second)
      .Field("tmsEnd", &U::tmsEnd)
      .Field("parent", &U::parent)
      .Method("AddTmsEnd", &U::AddTmsEnd)
      .Method("ChargeTrans", &U::ChargeTrans)
      .Method("GetChargeTrans", &U::GetChargeTrans)
      .Method("SetchildName", &U::SetchildName)
      .Method("TimeFormat", &U::TimeFormat);
}
