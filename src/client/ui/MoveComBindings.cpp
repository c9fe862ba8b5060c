/*
 * Exposes moves to scripts, both the calls that start them and the state they run on. Clearing
 * bvalid halts a move where it stands without a callback; id is handed back to the callback, so
 * one function can serve several movers.
 */
#include "client/ui/MoveCom.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterMoveComBindings(script::Binder& binder) {
  script::Class<MoveCom>(binder, "MoveCom")
      .Base<engine::Component>()
      .Field("id", &MoveCom::id)
      .Field("bvalid", &MoveCom::bvalid)
      .Field("target_pos", &MoveCom::target_pos)
      .Field("Smooth", &MoveCom::Smooth)
      .Field("bdelay", &MoveCom::bdelay)
      .Field("delayTime", &MoveCom::delayTime)
      .Field("can_run_time", &MoveCom::can_run_time)
      .Field("rectTransform", &MoveCom::rectTransform)
      .Field("callback", &MoveCom::callback)
      .Method("RunTo", &MoveCom::RunTo)
      .Method("FromTo", &MoveCom::FromTo);
}
