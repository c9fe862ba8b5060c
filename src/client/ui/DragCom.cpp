/*
 * Moves a rect with the pointer and keeps it gliding after release. OnStart derives the horizontal
 * limits, then drag events and the per-frame glide both go through OnMove, which applies them with
 * the panning helpers. The glide state is auto_move and end_delta: a drag's end sets both, and a
 * new drag's start clears the flag.
 */
#include "client/ui/DragCom.h"

#include "client/ui/UIUtil.h"
#include "client/ui/detail/Panning.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(DragCom, "DragCom")
KEEL_REGISTER_HOTFIX(DragCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(DragCom, Hotfix0_Start);
KEEL_REGISTER_HOTFIX(DragCom, Hotfix0_Update);
KEEL_REGISTER_HOTFIX(DragCom, Hotfix0_OnDrag);
KEEL_REGISTER_HOTFIX(DragCom, Hotfix0_OnBeginDrag);
KEEL_REGISTER_HOTFIX(DragCom, Hotfix0_OnEndDrag);
KEEL_REGISTER_HOTFIX(DragCom, Hotfix0_OnMove);

DragCom::DragCom() {
  KEEL_HOTFIX_CTOR(DragCom, c_Hotfix0_ctor);
}

void DragCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("adaptive", &DragCom::adaptive);
  fields.Add("validx", &DragCom::validx);
  fields.Add("validy", &DragCom::validy);
  fields.Add("MakeHeight", &DragCom::MakeHeight);
  fields.Add("bound", &DragCom::bound);
  fields.Add("auto_move_speed", &DragCom::auto_move_speed);
}

void DragCom::OnStart() {
  KEEL_HOTFIX(DragCom, Hotfix0_Start);
  rectTransform = &GetNode().MakeRect();
  float width = rectTransform->LocalRect().width;
  // For example, a width of 2000 at a ratio of 1 becomes 1250, and bound then runs from -625 to
  // 625.
  if (adaptive) width = width * UIUtil::AdaptiveRatio(MakeHeight) - 750;
  // Only the horizontal part is computed, replacing any configured x and width; y and height keep
  // their configured values.
  bound.width = width;
  bound.x = -width / 2;
}

void DragCom::OnUpdate() {
  KEEL_HOTFIX(DragCom, Hotfix0_Update);
  if (!auto_move) return;
  // GlideStep updates end_delta and tells whether to go on; once it returns false, no further move
  // is made until another drag ends.
  auto_move = panning::GlideStep(end_delta, auto_move_speed);
  if (auto_move) OnMove(end_delta.x, end_delta.y);
}

void DragCom::OnDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(DragCom, Hotfix0_OnDrag, &eventData);
  OnMove(eventData.delta.x, eventData.delta.y);
}

void DragCom::OnBeginDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(DragCom, Hotfix0_OnBeginDrag, &eventData);
  // Ends a glide still running, so that it does not add to the pointer's movement.
  auto_move = false;
}

void DragCom::OnEndDrag(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(DragCom, Hotfix0_OnEndDrag, &eventData);
  auto_move = true;
  // The last pointer delta becomes the glide's starting speed per frame.
  end_delta = eventData.delta;
}

void DragCom::OnMove(float dx, float dy) {
  KEEL_HOTFIX(DragCom, Hotfix0_OnMove, dx, dy);
  // A drag can arrive in the input phase before the start of a component added this frame.
  if (!rectTransform) rectTransform = &GetNode().MakeRect();
  // end_delta is passed along with the limits, so the helper works on the same value that the
  // glide uses.
  panning::PanWithin(*rectTransform, dx, dy, bound, {validx, validy}, end_delta);
}
