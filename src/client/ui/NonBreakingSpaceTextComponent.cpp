/*
 * Hooks fun to the text's dirty-vertices callback on waking, so text set by other code is
 * converted too. Unhooking goes through the id kept from registration.
 */
#include "client/ui/NonBreakingSpaceTextComponent.h"

#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(NonBreakingSpaceTextComponent, "NonBreakingSpaceTextComponent")
KEEL_REGISTER_HOTFIX(NonBreakingSpaceTextComponent, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(NonBreakingSpaceTextComponent, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(NonBreakingSpaceTextComponent, Hotfix0_fun);
KEEL_REGISTER_HOTFIX(NonBreakingSpaceTextComponent, Hotfix0_UnregisterDirtyVerticesCallback);

NonBreakingSpaceTextComponent::NonBreakingSpaceTextComponent() {
  KEEL_HOTFIX_CTOR(NonBreakingSpaceTextComponent, c_Hotfix0_ctor);
}

void NonBreakingSpaceTextComponent::OnWake() {
  KEEL_HOTFIX(NonBreakingSpaceTextComponent, Hotfix0_OnWake);
  if (!valid) return;
  text = GetNode().GetComponent<engine::Text>();
  // The callback captures this, so it must be unregistered before the component goes away.
  if (text) callbackId_ = text->RegisterDirtyVerticesCallback([this] { fun(); });
}

void NonBreakingSpaceTextComponent::fun() {
  KEEL_HOTFIX(NonBreakingSpaceTextComponent, Hotfix0_fun);
  // This early return also ends the recursion that SetText starts below.
  if (!text || text->GetText().find(' ') == std::string::npos) return;
  std::string replaced;
  // Going byte by byte is sound for UTF-8, where the space byte never occurs inside a longer
  // character.
  for (char c : text->GetText()) {
    if (c == ' ') {
      // The no-break space takes two bytes in UTF-8, so "a b" grows from 3 bytes to 4.
      replaced += no_breaking_space;
    } else {
      replaced += c;
    }
  }
  // Setting the text marks the vertices dirty again; that call finds no space and stops.
  text->SetText(std::move(replaced));
}

void NonBreakingSpaceTextComponent::UnregisterDirtyVerticesCallback() {
  KEEL_HOTFIX(NonBreakingSpaceTextComponent, Hotfix0_UnregisterDirtyVerticesCallback);
  valid = false;
  if (text && callbackId_ != 0) text->UnregisterDirtyVerticesCallback(callbackId_);
  // Zero stands for no registration, so a second call unhooks nothing.
  callbackId_ = 0;
}
