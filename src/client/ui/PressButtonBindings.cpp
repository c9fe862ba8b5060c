/*
 * Opens PressButton's timing, callbacks and press state to scripts, along with StopTrigger.
 */
#include "client/ui/PressButton.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterPressButtonBindings(script::Binder& binder) {
  // _eventData is a property because the member is a weak pointer: a script reads the locked
  // pointer, null once the event data is gone, and no setter is given.
  script::Class<PressButton>(binder, "PressButton")
      .Base<engine::Component>()
      .Field("pressThreshold", &PressButton::pressThreshold)
      .Field("interval", &PressButton::interval)
      .Field("onPress", &PressButton::onPress)
      .Field("onPressUp", &PressButton::onPressUp)
      .Field("onClick", &PressButton::onClick)
      .Field("_nextTrigger", &PressButton::_nextTrigger)
      .Field("_isPressing", &PressButton::_isPressing)
      .Field("_isFirstTime", &PressButton::_isFirstTime)
      .Property("_eventData", [](const PressButton& b) { return b._eventData.lock(); })
      .Method("StopTrigger", &PressButton::StopTrigger);
}
