/*
 * Opens the watchdog to scripts through static members alone, so they can arm it, change the limit
 * or clear `valid` without holding a component.
 */
#include "client/ui/TouchEven.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterTouchEvenBindings(script::Binder& binder) {
  script::Class<TouchEven>(binder, "TouchEven")
      .Base<engine::Component>()
      .StaticFunction("Init", &TouchEven::Init)
      .StaticField("valid", &TouchEven::valid)
      .StaticField("last_time", &TouchEven::last_time)
      .StaticField("un_click_time_limit", &TouchEven::un_click_time_limit);
}
