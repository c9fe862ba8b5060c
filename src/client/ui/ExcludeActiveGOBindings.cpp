/*
 * Opens the status switch to scripts under its C++ name; the status list is not bound.
 */
#include "client/ui/ExcludeActiveGO.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterExcludeActiveGOBindings(script::Binder& binder) {
  script::Class<ExcludeActiveGO>(binder, "ExcludeActiveGO")
      .Base<engine::Component>()
      .Method("SetStatus", &ExcludeActiveGO::SetStatus);
}
