/*
 * Turns a held pointer into one delayed call. Pointer-down starts a routine that waits and then
 * calls TriggerPress, and pointer-up stops that routine. pending_ is the only link between the two
 * events.
 */
#include "client/ui/OneShotPressButton.h"

#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(OneShotPressButton, "OneShotPressButton")
KEEL_REGISTER_HOTFIX(OneShotPressButton, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(OneShotPressButton, Hotfix0_OnPointerDown);
KEEL_REGISTER_HOTFIX(OneShotPressButton, Hotfix0_OnPointerUp);
KEEL_REGISTER_HOTFIX(OneShotPressButton, Hotfix0_TriggerPress);

OneShotPressButton::OneShotPressButton() {
  KEEL_HOTFIX_CTOR(OneShotPressButton, c_Hotfix0_ctor);
}

void OneShotPressButton::DescribeFields(engine::FieldList& fields) {
  fields.Add("pressThreshold", &OneShotPressButton::pressThreshold);
}

engine::Routine OneShotPressButton::TriggerLater() {
  // Read once as the wait begins, so a change of pressThreshold during a hold counts from the next
  // press.
  co_await engine::WaitSeconds(pressThreshold);
  TriggerPress();
}

void OneShotPressButton::OnPointerDown(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(OneShotPressButton, Hotfix0_OnPointerDown, &eventData);
  StopRoutine(pending_);  // at most one pending press
  pending_ = StartRoutine(TriggerLater());
}

void OneShotPressButton::OnPointerUp(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(OneShotPressButton, Hotfix0_OnPointerUp, &eventData);
  StopRoutine(pending_);
}

void OneShotPressButton::TriggerPress() {
  KEEL_HOTFIX(OneShotPressButton, Hotfix0_TriggerPress);
  // A copy is called, so the callback may replace or clear onPress while it runs.
  const DelegateNull callback = onPress;
  if (callback) callback();
}
