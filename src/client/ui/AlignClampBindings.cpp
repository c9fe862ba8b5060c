/*
 * Lets the scripts run the whole placement through AlignWith or call its steps singly. The three
 * rect references are bound as fields, the same ones that Align and Clamp read.
 */
#include "client/ui/AlignClamp.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterAlignClampBindings(script::Binder& binder) {
  script::Class<AlignClamp>(binder, "AlignClamp")
      .Base<engine::Component>()
      .Field("_target", &AlignClamp::_target)
      .Field("_safeZone", &AlignClamp::_safeZone)
      .Field("_rectTransform", &AlignClamp::_rectTransform)
      .Method("AlignWith", &AlignClamp::AlignWith)
      .Method("Align", &AlignClamp::Align)
      .Method("Clamp", &AlignClamp::Clamp)
      .Method("CheckQuadrant", &AlignClamp::CheckQuadrant)
      .Method("Quadrant2Pivot", &AlignClamp::Quadrant2Pivot);
}
