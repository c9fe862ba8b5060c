/*
 * Binds the listener for scripts with no members beyond those of its event trigger base.
 */
#include "client/ui/EventTriggerListener.h"
#include "engine/input/EventTrigger.h"
#include "script/Class.h"

void RegisterEventTriggerListenerBindings(script::Binder& binder) {
  script::Class<EventTriggerListener>(binder, "EventTriggerListener").Base<engine::EventTrigger>();
}
