/*
 * Inverts the active flag of the node it sits on, reading it afresh each time, so two calls in a
 * row cancel out.
 */
#include "client/ui/ToggleActive.h"

#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ToggleActive, "ToggleActive")
KEEL_REGISTER_HOTFIX(ToggleActive, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ToggleActive, Hotfix0_Toggle);

ToggleActive::ToggleActive() {
  KEEL_HOTFIX_CTOR(ToggleActive, c_Hotfix0_ctor);
}

void ToggleActive::Toggle() {
  KEEL_HOTFIX(ToggleActive, Hotfix0_Toggle);
  GetNode().SetActive(!GetNode().ActiveSelf());
}
