/*
 * Positions a popup against a target rect and keeps it within the rect of its parent. OnWake looks
 * up the two rects that the other methods depend on, so it has to run before any of them can have
 * an effect. AlignWith stores the target and runs Align, which picks a pivot from the target's
 * quadrant, moves the popup to the target's centre, clamps it and finally corrects the pivot by
 * the clamp's shift. Without a target only the clamp runs.
 */
#include "client/ui/AlignClamp.h"

#include <algorithm>

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "client/ui/ShortcutExtensions.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(AlignClamp, "AlignClamp")
KEEL_REGISTER_HOTFIX(AlignClamp, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(AlignClamp, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(AlignClamp, Hotfix0_AlignWith);
KEEL_REGISTER_HOTFIX(AlignClamp, Hotfix0_Align);
KEEL_REGISTER_HOTFIX(AlignClamp, Hotfix0_Clamp);
KEEL_REGISTER_HOTFIX(AlignClamp, Hotfix0_CheckQuadrant);
KEEL_REGISTER_HOTFIX(AlignClamp, Hotfix0_Quadrant2Pivot);

AlignClamp::AlignClamp() {
  KEEL_HOTFIX_CTOR(AlignClamp, c_Hotfix0_ctor);
}

void AlignClamp::OnWake() {
  KEEL_HOTFIX(AlignClamp, Hotfix0_OnWake);
  _rectTransform = &GetNode().MakeRect();
  engine::Node* parent = GetNode().Parent();
  // Looked up once: nothing here refreshes the zone if the node later moves to another parent.
  _safeZone = parent ? parent->GetRect() : nullptr;
  if (!_safeZone)
    base::Log::Error("AlignClamp", "OnWake: {0} has no rect parent to keep the popup in",
                     ExpandTransform::GetPath(&GetTransform()));
}

void AlignClamp::AlignWith(engine::RectTransform* target) {
  KEEL_HOTFIX(AlignClamp, Hotfix0_AlignWith, target);
  _target = target;
  // A null target also clears the stored one; the popup then stays where it is, apart from being
  // pushed into the zone.
  if (!_target) {
    Clamp();
  } else {
    Align();
  }
}

engine::Vector2 AlignClamp::CheckQuadrant() {
  KEEL_HOTFIX(AlignClamp, Hotfix0_CheckQuadrant);
  // The zero returned here makes Quadrant2Pivot answer (0, 0), the same as for a target exactly in
  // the zone's centre.
  if (!_target || !_safeZone) return {};
  const engine::Vector3 local = _safeZone->InverseTransformPoint(_target->Position());
  return engine::Vector2{local.x, local.y} - _safeZone->LocalRect().Center();
}

engine::Vector2 AlignClamp::Quadrant2Pivot() {
  KEEL_HOTFIX(AlignClamp, Hotfix0_Quadrant2Pivot);
  const engine::Vector2 quadrant = CheckQuadrant();
  // The popup extends away from its pivot: a target up and to the right gives (1, 1), so the popup
  // grows left and down, towards the middle. Zero counts as left or bottom.
  return {quadrant.x > 0 ? 1.0f : 0.0f, quadrant.y > 0 ? 1.0f : 0.0f};
}

void AlignClamp::Align() {
  KEEL_HOTFIX(AlignClamp, Hotfix0_Align);
  if (!_target || !_rectTransform) return;
  engine::RectTransform& rect = *_rectTransform;
  const engine::Vector2 pivot = Quadrant2Pivot();
  // The pivot must be set before the position, because SetPosition puts the pivot point, whichever
  // it is, on the target.
  rect.SetPivot(pivot);
  rect.SetPosition(_target->Position());
  const engine::Vector2 targetPivot = _target->Pivot();
  // The popup now sits on the target's pivot; this is the way from there to the centre, in
  // fractions of the target's size.
  const engine::Vector2 offCentre = engine::Vector2{0.5f, 0.5f} - targetPivot;
  if (offCentre.SqrMagnitude() >= 1e-10f) {
    const engine::Vector2 size = _target->LocalRect().Size();
    const engine::Vector3 scale = _target->LocalScale();
    // Turns the fraction into a distance: a target of 100 x 40 with pivot (0, 0), scale 1 and no
    // rotation gives (50, 20).
    const engine::Vector3 toCentre =
        _target->LocalRotation() *
        engine::Vector3{offCentre.x * size.x * scale.x, offCentre.y * size.y * scale.y, 0};
    rect.SetAnchoredPosition(rect.AnchoredPosition() + engine::Vector2{toCentre.x, toCentre.y});
  }
  // Clamping comes last, since it works from the position and pivot set above.
  const engine::Vector2 shift = Clamp();
  // The shift is taken back out of the pivot as a fraction of the popup's size: pivot 0 on a width
  // of 200, pushed 50 to the left, becomes 0 + 50 / 200 = 0.25.
  const engine::Vector2 own = rect.LocalRect().Size();
  // A rect without width or height keeps its pivot along that axis.
  ShortcutExtensions::SetPivot(&rect, {own.x != 0 ? pivot.x - shift.x / own.x : pivot.x,
                                       own.y != 0 ? pivot.y - shift.y / own.y : pivot.y});
}

engine::Vector2 AlignClamp::Clamp() {
  KEEL_HOTFIX(AlignClamp, Hotfix0_Clamp);
  if (!_rectTransform || !_safeZone) return {};
  engine::RectTransform& rect = *_rectTransform;
  const engine::Rect zone = _safeZone->LocalRect();
  const engine::Rect own = rect.LocalRect();
  const engine::Vector3 old = rect.LocalPosition();
  // Bounds that cross (a popup wider than its zone) keep the lower one: the popup's left or bottom edge.
  const auto clampAxis = [](float value, float low, float high) {
    return std::max(low, std::min(value, high));
  };
  // The own edges are relative to the pivot, so they turn the zone's edges into limits for the
  // position. In a zone from -500 to 500, a popup reaching from 0 to 200 may stand between -500
  // and 300; at 400 it moves to 300 and the shift is -100.
  const float x = clampAxis(old.x, zone.XMin() - own.XMin(), zone.XMax() - own.XMax());
  const float y = clampAxis(old.y, zone.YMin() - own.YMin(), zone.YMax() - own.YMax());
  // Local z is reset to 0 as well, and the returned shift does not report that.
  rect.SetLocalPosition({x, y, 0});
  return {x - old.x, y - old.y};
}
