/*
 * Mirrors a UI graphic by rewriting its vertex positions. The setters store a flag and mark the
 * graphic's vertices dirty; ModifyMesh reads both flags and changes the mesh in place. It relies
 * on the rect transform that OnWake caches, and leaves the mesh alone without it.
 */
#include "client/ui/UIFlip.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/Graphic.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIFlip, "UIFlip")
KEEL_REGISTER_HOTFIX(UIFlip, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIFlip, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(UIFlip, Hotfix0_ModifyMesh);
KEEL_REGISTER_HOTFIX(UIFlip, Hotfix0_get_Horizontal);
KEEL_REGISTER_HOTFIX(UIFlip, Hotfix0_set_Horizontal);
KEEL_REGISTER_HOTFIX(UIFlip, Hotfix0_get_Vertical);
KEEL_REGISTER_HOTFIX(UIFlip, Hotfix0_set_Vertical);

UIFlip::UIFlip() {
  KEEL_HOTFIX_CTOR(UIFlip, c_Hotfix0_ctor);
}

void UIFlip::DescribeFields(engine::FieldList& fields) {
  fields.Add("_horizontal", &UIFlip::_horizontal).Add("_vertical", &UIFlip::_vertical);
}

void UIFlip::OnWake() {
  KEEL_HOTFIX(UIFlip, Hotfix0_OnWake);
  Super::OnWake();
  _rectTransform = GetNode().GetRect();
}

bool UIFlip::Horizontal() const {
  KEEL_HOTFIX(UIFlip, Hotfix0_get_Horizontal);
  return _horizontal;
}

void UIFlip::SetHorizontal(bool value) {
  KEEL_HOTFIX(UIFlip, Hotfix0_set_Horizontal, value);
  _horizontal = value;
  Rebuild();
}

bool UIFlip::Vertical() const {
  KEEL_HOTFIX(UIFlip, Hotfix0_get_Vertical);
  return _vertical;
}

void UIFlip::SetVertical(bool value) {
  KEEL_HOTFIX(UIFlip, Hotfix0_set_Vertical, value);
  _vertical = value;
  Rebuild();
}

void UIFlip::Rebuild() {
  // Without a graphic the new flag is still stored, and there is nothing to mark.
  if (engine::Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

void UIFlip::ModifyMesh(engine::VertexHelper& vh) {
  KEEL_HOTFIX(UIFlip, Hotfix0_ModifyMesh, vh);
  if (!IsActiveAndEnabled() || vh.CurrentVertCount() < 1 || !_rectTransform) return;
  const engine::Vector2 pivot = _rectTransform->Pivot();
  const engine::Rect rect = _rectTransform->LocalRect();
  // Vertex positions are relative to the pivot, so the rect runs from -pivot * width to (1 -
  // pivot) * width, and the sum of both edges is twice its centre. A mirrored point is that sum
  // minus the point: width 100 with pivot 0 gives cx 100 and moves x 10 to 90; with pivot 0.5, cx
  // is 0 and x just changes sign.
  const float cx = (1 - 2 * pivot.x) * rect.width;
  const float cy = (1 - 2 * pivot.y) * rect.height;
  // Read through the getters, so their hotfix hooks are passed here too, and once per mesh rather
  // than once per vertex.
  const bool horizontal = Horizontal();
  const bool vertical = Vertical();
  for (int i = 0; i < vh.CurrentVertCount(); ++i) {
    engine::UIVertex vertex = vh.PopulateUIVertex(i);
    if (horizontal) vertex.position.x = cx - vertex.position.x;
    if (vertical) vertex.position.y = cy - vertex.position.y;
    vh.SetUIVertex(vertex, i);
  }
}
