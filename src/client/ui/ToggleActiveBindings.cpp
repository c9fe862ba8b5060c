/*
 * Lets scripts call Toggle, the one method registered here besides the base class.
 */
#include "client/ui/ToggleActive.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterToggleActiveBindings(script::Binder& binder) {
  script::Class<ToggleActive>(binder, "ToggleActive")
      .Base<engine::Component>()
      .Method("Toggle", &ToggleActive::Toggle);
}
