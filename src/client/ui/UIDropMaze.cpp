/*
 * Adds up the vertical pointer travel of a drag and reports to two optional callbacks, one per
 * drag event and one at the end. Pointer down, pointer up and begin drag hold only their hotfix
 * hooks. OnDrag and OnEndDrag share sumY, and both change it before they call out.
 */
#include "client/ui/UIDropMaze.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIDropMaze, "UIDropMaze")
KEEL_REGISTER_HOTFIX(UIDropMaze, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIDropMaze, Hotfix0_OnPointerDown);
KEEL_REGISTER_HOTFIX(UIDropMaze, Hotfix0_OnPointerUp);
KEEL_REGISTER_HOTFIX(UIDropMaze, Hotfix0_OnBeginDrag);
KEEL_REGISTER_HOTFIX(UIDropMaze, Hotfix0_OnDrag);
KEEL_REGISTER_HOTFIX(UIDropMaze, Hotfix0_OnEndDrag);

UIDropMaze::UIDropMaze() {
  KEEL_HOTFIX_CTOR(UIDropMaze, c_Hotfix0_ctor);
}

void UIDropMaze::OnPointerDown(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDropMaze, Hotfix0_OnPointerDown, &eventData);
}

void UIDropMaze::OnPointerUp(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDropMaze, Hotfix0_OnPointerUp, &eventData);
}

void UIDropMaze::OnBeginDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDropMaze, Hotfix0_OnBeginDrag, &eventData);
}

void UIDropMaze::OnDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDropMaze, Hotfix0_OnDrag, &eventData);
  // Added before the callback, so a script that reads sumY there has this event included: deltas
  // 5, -2 and 4 read as 5, 3 and 7.
  sumY += eventData.delta.y;
  const DelegateNull callback = OnDragCallback;
  if (callback) callback();
}

void UIDropMaze::OnEndDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(UIDropMaze, Hotfix0_OnEndDrag, &eventData);
  // The reset comes first, so EndDragCallback already finds sumY at 0.
  sumY = 0;
  const DelegateNull callback = EndDragCallback;
  if (callback) callback();
}
