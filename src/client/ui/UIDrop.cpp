/*
 * Turns the end of a drag into a left-or-not flag and a script callback. OnStart keeps the world
 * camera of a parent canvas, if there is one. The press, release and other drag handlers only
 * offer the event to their hotfix slots; OnEndDrag sets toLeftDrag before calling back, so the
 * callback can read it.
 */
#include "client/ui/UIDrop.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIDrop, "UIDrop")
KEEL_REGISTER_HOTFIX(UIDrop, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIDrop, Hotfix0_Start);
KEEL_REGISTER_HOTFIX(UIDrop, Hotfix0_OnPointerDown);
KEEL_REGISTER_HOTFIX(UIDrop, Hotfix0_OnPointerUp);
KEEL_REGISTER_HOTFIX(UIDrop, Hotfix0_OnBeginDrag);
KEEL_REGISTER_HOTFIX(UIDrop, Hotfix0_OnDrag);
KEEL_REGISTER_HOTFIX(UIDrop, Hotfix0_OnEndDrag);

UIDrop::UIDrop() {
  KEEL_HOTFIX_CTOR(UIDrop, c_Hotfix0_ctor);
}

void UIDrop::OnStart() {
  KEEL_HOTFIX(UIDrop, Hotfix0_Start);
  if (auto* canvas = GetNode().GetComponentInParent<engine::Canvas>()) _camera = canvas->WorldCamera();
}

void UIDrop::OnPointerDown(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDrop, Hotfix0_OnPointerDown, &eventData);
}

void UIDrop::OnPointerUp(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDrop, Hotfix0_OnPointerUp, &eventData);
}

void UIDrop::OnBeginDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDrop, Hotfix0_OnBeginDrag, &eventData);
}

void UIDrop::OnDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDrop, Hotfix0_OnDrag, &eventData);
}

void UIDrop::OnEndDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDrop, Hotfix0_OnEndDrag, &eventData);
  // Only the last move counts, not the whole drag: 200 to the right and then 3 to the left gives
  // true.
  toLeftDrag = eventData.delta.x <= 0;
  // A copy is called, so the callback may replace or clear EndDragCallback while it runs.
  const DelegateNull callback = EndDragCallback;
  if (callback) callback();
}
