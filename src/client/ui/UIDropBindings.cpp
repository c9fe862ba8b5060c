/*
 * Exposes UIDrop to scripts as an engine component, with three of its fields under their C++
 * names.
 */
#include "client/ui/UIDrop.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIDropBindings(script::Binder& binder) {
  script::Class<UIDrop>(binder, "UIDrop")
      .Base<engine::Component>()
      .Field("toLeftDrag", &UIDrop::toLeftDrag)
      .Field("_camera", &UIDrop::_camera)
      .Field("EndDragCallback", &UIDrop::EndDragCallback);
}
