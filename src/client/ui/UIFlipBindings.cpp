/*
 * Exposes UIFlip to scripts with its flags as properties, so a script's write runs the setter and
 * its rebuild.
 */
#include "client/ui/UIFlip.h"
#include "engine/ui/RectComponent.h"
#include "script/Class.h"

void RegisterUIFlipBindings(script::Binder& binder) {
  script::Class<UIFlip>(binder, "UIFlip")
      .Base<engine::RectComponent>()
      .Property("Horizontal", &UIFlip::Horizontal, &UIFlip::SetHorizontal)
      .Property("Vertical", &UIFlip::Vertical, &UIFlip::SetVertical);
}
