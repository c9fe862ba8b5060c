/*
 * Answers a click with a log line and then the CilckEvent callback, if one is set.
 */
#include "client/ui/ClickButton.h"

#include "base/Log.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ClickButton, "ClickButton")
KEEL_REGISTER_HOTFIX(ClickButton, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ClickButton, Hotfix0_OnPointerClick);

ClickButton::ClickButton() {
  KEEL_HOTFIX_CTOR(ClickButton, c_Hotfix0_ctor);
}

void ClickButton::OnPointerClick(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(ClickButton, Hotfix0_OnPointerClick, &eventData);
  base::Log::Info("", "click:" + GetNode().Name());
  // The copy lets the script replace CilckEvent or destroy the button during the call.
  const DelegateSceneNode callback = CilckEvent;
  if (callback) callback(&GetNode());
}
