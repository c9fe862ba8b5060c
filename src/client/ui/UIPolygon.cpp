/*
 * Turns an image into an undrawn hit area: populating the mesh leaves it empty, and the raycast
 * filter asks the node's polygon collider whether it holds the pointer.
 */
#include "client/ui/UIPolygon.h"

#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIPolygon, "UIPolygon")
KEEL_REGISTER_HOTFIX(UIPolygon, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIPolygon, Hotfix0_get_polygon);
KEEL_REGISTER_HOTFIX(UIPolygon, Hotfix0_IsRaycastLocationValid);
KEEL_REGISTER_HOTFIX(UIPolygon, Hotfix0_OnPopulateMesh);

UIPolygon::UIPolygon() {
  KEEL_HOTFIX_CTOR(UIPolygon, c_Hotfix0_ctor);
}

engine::PolygonCollider2D* UIPolygon::polygon() {
  KEEL_HOTFIX(UIPolygon, Hotfix0_get_polygon);
  if (!_polygon) _polygon = GetNode().GetComponent<engine::PolygonCollider2D>();
  return _polygon.Get();
}

bool UIPolygon::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) {
  KEEL_HOTFIX(UIPolygon, Hotfix0_IsRaycastLocationValid, screenPoint, eventCamera);
  engine::PolygonCollider2D* collider = polygon();
  if (!collider) return false;
  const engine::Vector3 screen{screenPoint.x, screenPoint.y, 0};
  // The collider is tested in world space, so a camera has to convert the point first. Without
  // one, screen point (300, 200) is tested as (300, 200, 0).
  return collider->OverlapPoint(eventCamera ? eventCamera->ScreenToWorldPoint(screen) : screen);
}

void UIPolygon::OnPopulateMesh(engine::VertexHelper& vh) {
  KEEL_HOTFIX(UIPolygon, Hotfix0_OnPopulateMesh, &vh);
  // Clearing and adding nothing keeps the graphic invisible.
  vh.Clear();
}
