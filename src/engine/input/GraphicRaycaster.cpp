#include "engine/input/GraphicRaycaster.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

KEEL_REGISTER_COMPONENT(GraphicRaycaster, "engine.UI.GraphicRaycaster");

namespace {

// Overlay canvases draw screen pixels as world units, so a screen point is the world point at depth 0.
Vector3 ScreenToWorld(Vector2 screenPoint) {
  return {screenPoint.x, screenPoint.y, 0};
}

bool FiltersPass(const Graphic& graphic, const Node& canvasNode, Vector2 screenPoint) {
  for (const Node* node = &graphic.GetNode(); node; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component.get());
      if (filter && component->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, nullptr))
        return false;
    }
    if (node == &canvasNode) break;
  }
  return true;
}

bool Hits(const Graphic& graphic, const Node& canvasNode, Vector2 screenPoint) {
  if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget()) return false;
  if (!CanvasGroup::EffectOn(graphic.GetNode()).blocksRaycasts) return false;
  const RectTransform& rect = graphic.GetRectTransform();
  const Vector3 local = rect.InverseTransformPoint(ScreenToWorld(screenPoint));
  if (!rect.LocalRect().Contains(Vector2{local.x, local.y})) return false;
  return FiltersPass(graphic, canvasNode, screenPoint);
}

Canvas* EnabledCanvasOn(const Node& node) {
  for (Canvas* canvas : node.GetComponents<Canvas>()) {
    if (canvas->Enabled()) return canvas;
  }
  return nullptr;
}

Canvas* NearestCanvas(const Node& node) {
  for (const Node* at = &node; at; at = at->Parent()) {
    if (Canvas* canvas = EnabledCanvasOn(*at)) return canvas;
  }
  return nullptr;
}

}  // namespace

void GraphicRaycaster::DescribeFields(FieldList&) {}

Canvas* GraphicRaycaster::GetCanvas() const {
  return EnabledCanvasOn(GetNode());
}

Canvas* GraphicRaycaster::SortingCanvas() const {
  for (Node* node = &GetNode(); node; node = node->Parent()) {
    Canvas* canvas = EnabledCanvasOn(*node);
    if (canvas && (canvas->OverrideSorting() || canvas->IsRootCanvas())) return canvas;
  }
  return GetCanvas();
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetCanvas();
  Canvas* sorting = SortingCanvas();
  if (!canvas || !sorting || !GetNode().ActiveInHierarchy()) return;
  const Node& canvasNode = canvas->GetNode();
  // Depth counts the graphics in draw order over the whole sorting canvas, so nested canvases that draw
  // as part of it compare with its own graphics.
  std::vector<RaycastResult> hits;
  int depth = 0;
  sorting->GetNode().Walk(
      [&](Node& node) {
        for (Graphic* graphic : node.GetComponents<Graphic>()) {
          ++depth;
          if (NearestCanvas(node) != canvas) continue;
          if (!Hits(*graphic, canvasNode, screenPoint)) continue;
          RaycastResult hit;
          hit.node = &node;
          hit.graphic = graphic;
          hit.module = this;
          hit.sortingLayer = sorting->SortingLayerId();
          hit.sortingOrder = sorting->SortingOrder();
          hit.depth = depth;
          hit.screenPosition = screenPoint;
          hit.worldPosition = ScreenToWorld(screenPoint);
          hits.push_back(std::move(hit));
        }
      },
      false);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  results.insert(results.end(), hits.begin(), hits.end());
}

void GraphicRaycaster::OnEnable() {
  EventSystem::Of(GetWorld()).AddRaycaster(*this);
}

void GraphicRaycaster::OnDisable() {
  EventSystem::Of(GetWorld()).RemoveRaycaster(*this);
}

}  // namespace engine
