/*
 * Registers the hit area for scripts with nothing beyond its Graphic base.
 */
#include "client/ui/NonDrawingGraphic.h"
#include "engine/ui/Graphic.h"
#include "script/Class.h"

void RegisterNonDrawingGraphicBindings(script::Binder& binder) {
  script::Class<EngineExt::NonDrawingGraphic>(binder, "EngineExt.NonDrawingGraphic").Base<engine::Graphic>();
}
