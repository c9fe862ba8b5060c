/*
 * Each update moves the rect by one step and adds the same step to MoveDis, the signed offset from
 * the start; IsUp flips at either end.
 */
#include "client/ui/FlotageCom.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(FlotageCom, "FlotageCom")
KEEL_REGISTER_HOTFIX(FlotageCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(FlotageCom, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(FlotageCom, Hotfix0_OnUpdate);

FlotageCom::FlotageCom() {
  KEEL_HOTFIX_CTOR(FlotageCom, c_Hotfix0_ctor);
}

void FlotageCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("Speed", &FlotageCom::Speed);
  fields.Add("Range", &FlotageCom::Range);
}

void FlotageCom::OnWake() {
  KEEL_HOTFIX(FlotageCom, Hotfix0_OnWake);
  ThisRectTran = GetNode().GetRect();
  if (ThisRectTran) oldY = ThisRectTran->AnchoredPosition().y;
}

void FlotageCom::OnUpdate() {
  KEEL_HOTFIX(FlotageCom, Hotfix0_OnUpdate);
  if (!ThisRectTran) return;
  // The step is Speed in the middle and a third of it at the ends: with 0.4 and 8 it is 0.4 at
  // offset 0 and 3.2 / 24, about 0.13, at offset 8.
  const float step = Speed * Range / (Range + 2 * std::abs(MoveDis));
  CurrtSpeed = step;
  // Read afresh each frame, so a move made by other code is kept and not undone.
  engine::Vector2 position = ThisRectTran->AnchoredPosition();
  if (IsUp) {
    MoveDis += step;
    position.y += step;
    if (MoveDis >= Range) IsUp = false;
  } else {
    position.y -= step;
    MoveDis -= step;
    if (MoveDis <= -Range) IsUp = true;
  }
  ThisRectTran->SetAnchoredPosition(position);
}
