// The event trigger under the name the UI templates use; it relays what the trigger relays.
#pragma once

#include "engine/input/EventTrigger.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class EventTriggerListener : public engine::EventTrigger {
  KEEL_COMPONENT(EventTriggerListener, engine::EventTrigger)

 public:
  EventTriggerListener();

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(EventTriggerListener*));
};

void RegisterEventTriggerListenerBindings(script::Binder& binder);
