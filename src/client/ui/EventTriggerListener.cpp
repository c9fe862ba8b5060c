/*
 * Registers the trigger component under its own name and adds just a hot-fixable constructor to
 * the engine's behaviour.
 */
#include "client/ui/EventTriggerListener.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(EventTriggerListener, "EventTriggerListener")
KEEL_REGISTER_HOTFIX(EventTriggerListener, c_Hotfix0_ctor);

EventTriggerListener::EventTriggerListener() {
  KEEL_HOTFIX_CTOR(EventTriggerListener, c_Hotfix0_ctor);
}
