/*
 * Counts a held pointer down frame by frame and turns it into press, release or click callbacks.
 * Pointer-down arms the countdown, OnUpdate fires and rearms it, and pointer-up picks the closing
 * callback by whether a press call came. _isPressing gates the last two, so clearing it in
 * StopTrigger or OnDisable silences the rest of the gesture.
 */
#include "client/ui/PressButton.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Selectable.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(PressButton, "PressButton")
KEEL_REGISTER_HOTFIX(PressButton, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(PressButton, Hotfix0_OnPointerDown);
KEEL_REGISTER_HOTFIX(PressButton, Hotfix0_OnPointerUp);
KEEL_REGISTER_HOTFIX(PressButton, Hotfix0_Update);
KEEL_REGISTER_HOTFIX(PressButton, Hotfix0_OnDisable);
KEEL_REGISTER_HOTFIX(PressButton, Hotfix0_StopTrigger);

PressButton::PressButton() {
  KEEL_HOTFIX_CTOR(PressButton, c_Hotfix0_ctor);
}

void PressButton::DescribeFields(engine::FieldList& fields) {
  fields.Add("pressThreshold", &PressButton::pressThreshold);
  fields.Add("interval", &PressButton::interval);
}

void PressButton::OnPointerDown(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(PressButton, Hotfix0_OnPointerDown, &eventData);
  _eventData = eventData.weak_from_this();
  _isPressing = true;
  _isFirstTime = true;
  _nextTrigger = pressThreshold;
}

void PressButton::OnUpdate() {
  KEEL_HOTFIX(PressButton, Hotfix0_Update);
  const DelegateBool callback = onPress;
  // Without onPress the countdown stands still and _isFirstTime stays true, so the release goes to
  // onClick however long the hold was.
  if (!_isPressing || !callback) return;
  _nextTrigger -= static_cast<float>(GetWorld().GetTime().deltaTime);
  if (_nextTrigger > 0) return;
  const bool first = _isFirstTime;
  _isFirstTime = false;
  // Set afresh, not added to, so there is at most one call per frame: a 0.25 second frame with
  // interval 0.1 still gives one.
  _nextTrigger = interval;
  callback(first);
}

void PressButton::OnPointerUp(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(PressButton, Hotfix0_OnPointerUp, &eventData);
  _eventData.reset();
  // A press that StopTrigger ended, or that a disable cut off, ends without a click.
  if (!_isPressing) return;
  _isPressing = false;
  const DelegateBool callback = _isFirstTime ? onClick : onPressUp;
  if (callback) callback(false);
}

void PressButton::OnDisable() {
  KEEL_HOTFIX(PressButton, Hotfix0_OnDisable);
  _isPressing = false;
}

void PressButton::StopTrigger() {
  KEEL_HOTFIX(PressButton, Hotfix0_StopTrigger);
  _isPressing = false;
  // Locked before the reset, since the data may already be gone and must outlive the calls below.
  const std::shared_ptr<engine::PointerEventData> press = _eventData.lock();
  _eventData.reset();
  if (!press) return;
  press->eligibleForClick = false;
  if (auto* selectable = GetNode().GetComponent<engine::Selectable>()) selectable->OnPointerUp(*press);
}
