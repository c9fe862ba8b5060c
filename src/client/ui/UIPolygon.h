// An invisible hit area shaped by the polygon collider on its node: it draws nothing and takes the
// pointer only where the collider holds the point.
#pragma once

#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Image.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UIPolygon : public engine::Image, public engine::ICanvasRaycastFilter {
  KEEL_COMPONENT(UIPolygon, engine::Image)

 public:
  UIPolygon();

  // Looked up on first use and kept; null while the node has none.
  engine::PolygonCollider2D* polygon();
  // The screen point seen by the event camera at depth 0 (an overlay canvas: the point itself); false
  // without a collider.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIPolygon*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_polygon, engine::PolygonCollider2D*(UIPolygon*));
  KEEL_HOTFIX_SLOT(Hotfix0_IsRaycastLocationValid, bool(UIPolygon*, engine::Vector2, const engine::Camera*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPopulateMesh, void(UIPolygon*, engine::VertexHelper*));

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  engine::Ref<engine::PolygonCollider2D> _polygon;
};

void RegisterUIPolygonBindings(script::Binder& binder);
