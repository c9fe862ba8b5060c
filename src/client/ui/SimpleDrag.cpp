/*
 * Moves a rect with the pointer and lets it glide after release. Drag events and glide steps both
 * end in OnMove, which pans the rect within bound. Beginning a drag stops a running glide, and
 * ending one stores the last pointer delta in end_delta, from which OnUpdate goes on.
 */
#include "client/ui/SimpleDrag.h"

#include "client/ui/detail/Panning.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(SimpleDrag, "SimpleDrag")
KEEL_REGISTER_HOTFIX(SimpleDrag, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(SimpleDrag, Hotfix0_Start);
KEEL_REGISTER_HOTFIX(SimpleDrag, Hotfix0_Update);
KEEL_REGISTER_HOTFIX(SimpleDrag, Hotfix0_OnDrag);
KEEL_REGISTER_HOTFIX(SimpleDrag, Hotfix0_OnBeginDrag);
KEEL_REGISTER_HOTFIX(SimpleDrag, Hotfix0_OnEndDrag);
KEEL_REGISTER_HOTFIX(SimpleDrag, Hotfix0_OnMove);

SimpleDrag::SimpleDrag() {
  KEEL_HOTFIX_CTOR(SimpleDrag, c_Hotfix0_ctor);
}

void SimpleDrag::DescribeFields(engine::FieldList& fields) {
  fields.Add("validx", &SimpleDrag::validx);
  fields.Add("validy", &SimpleDrag::validy);
  fields.Add("auto_move", &SimpleDrag::auto_move);
  fields.Add("bound", &SimpleDrag::bound);
  fields.Add("auto_move_speed", &SimpleDrag::auto_move_speed);
}

void SimpleDrag::OnStart() {
  KEEL_HOTFIX(SimpleDrag, Hotfix0_Start);
  rectTransform = &GetNode().MakeRect();
}

void SimpleDrag::OnUpdate() {
  KEEL_HOTFIX(SimpleDrag, Hotfix0_Update);
  // auto_move is the setting, _auto_move the running state; a glide needs both.
  if (!_auto_move || !auto_move) return;
  // GlideStep works on end_delta itself and its result decides whether the glide goes on; when it
  // returns false, this frame makes no move.
  _auto_move = panning::GlideStep(end_delta, auto_move_speed);
  if (_auto_move) OnMove(end_delta.x, end_delta.y);
}

void SimpleDrag::OnDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(SimpleDrag, Hotfix0_OnDrag, &eventData);
  OnMove(eventData.delta.x, eventData.delta.y);
}

void SimpleDrag::OnBeginDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(SimpleDrag, Hotfix0_OnBeginDrag, &eventData);
  _auto_move = false;
}

void SimpleDrag::OnEndDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(SimpleDrag, Hotfix0_OnEndDrag, &eventData);
  _auto_move = true;
  // The glide starts from the movement of the final event, not from an average over the drag.
  end_delta = eventData.delta;
}

void SimpleDrag::OnMove(float dx, float dy) {
  KEEL_HOTFIX(SimpleDrag, Hotfix0_OnMove, dx, dy);
  // A drag can arrive in the input phase before the start of a component added this frame.
  if (!rectTransform) rectTransform = &GetNode().MakeRect();
  panning::PanWithin(*rectTransform, dx, dy, bound, {validx, validy}, end_delta);
}
