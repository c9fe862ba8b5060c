/*
 * Opens the running state as well as the tuning values to scripts: the current offset, direction
 * and step can be read beside Speed and Range.
 */
#include "client/ui/FlotageCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterFlotageComBindings(script::Binder& binder) {
  script::Class<FlotageCom>(binder, "FlotageCom")
      .Base<engine::Component>()
      .Field("Speed", &FlotageCom::Speed)
      .Field("Range", &FlotageCom::Range)
      .Field("MoveDis", &FlotageCom::MoveDis)
      .Field("IsUp", &FlotageCom::IsUp)
      .Field("CurrtSpeed", &FlotageCom::CurrtSpeed)
      .Field("ThisRectTran", &FlotageCom::ThisRectTran)
      .Field("oldY", &FlotageCom::oldY);
}
