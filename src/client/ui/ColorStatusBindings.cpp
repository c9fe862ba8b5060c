/*
 * Exposes ColorStatus to scripts as an engine component, giving them its graphic as a property and
 * its status methods by name.
 */
#include "client/ui/ColorStatus.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterColorStatusBindings(script::Binder& binder) {
  script::Class<ColorStatus>(binder, "ColorStatus")
      .Base<engine::Component>()
      .Property("graphic", &ColorStatus::graphic)
      .Method("SetStatus", &ColorStatus::SetStatus)
      .Method("SaveCurStatus", &ColorStatus::SaveCurStatus);
}
