/*
 * Collects the graphics under a screen point for one canvas and appends them to the event system's
 * list. Raycast walks the sorting canvas's nodes to number the graphics, but reports only those
 * whose nearest enabled canvas is its own. Enabling and disabling the component adds it to and
 * removes it from the world's event system, so only enabled raycasters are asked.
 */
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
#include "engine/ui/RectTransformUtility.h"

namespace engine {

KEEL_REGISTER_COMPONENT(GraphicRaycaster, "engine.UI.GraphicRaycaster");

namespace {

// Climbs from the graphic to the canvas node, and one refusal is enough to reject the point. The
// break follows the component loop, so filters on the canvas node itself are asked too.
bool FiltersPass(const Graphic& graphic, const Node& canvasNode, Vector2 screenPoint, const Camera* camera) {
  for (const Node* node = &graphic.GetNode(); node; node = node->Parent()) {
    for (const auto& component : node->Components()) {
      auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component.get());
      if (filter && component->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, camera))
        return false;
    }
    if (node == &canvasNode) break;
  }
  return true;
}

bool Hits(const Graphic& graphic, const Node& canvasNode, Vector2 screenPoint, const Camera* camera) {
  if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget()) return false;
  if (!CanvasGroup::EffectOn(graphic.GetNode()).blocksRaycasts) return false;
  if (!RectTransformUtility::RectangleContainsScreenPoint(graphic.GetRectTransform(), screenPoint, camera))
    return false;
  // Filters come last, so they are asked only about points inside the rectangle.
  return FiltersPass(graphic, canvasNode, screenPoint, camera);
}

// Disabled canvases are passed over, so their graphics count towards the nearest enabled canvas
// above.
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

Camera* GraphicRaycaster::EventCamera() const {
  Canvas* canvas = GetCanvas();
  return canvas ? canvas->RootCanvas().WorldCamera() : nullptr;
}

Canvas* GraphicRaycaster::SortingCanvas() const {
  for (Node* node = &GetNode(); node; node = node->Parent()) {
    Canvas* canvas = EnabledCanvasOn(*node);
    if (canvas && (canvas->OverrideSorting() || canvas->IsRootCanvas())) return canvas;
  }
  // Reached when no canvas up the chain is a root or overrides sorting; the node's own canvas,
  // possibly null, then stands in.
  return GetCanvas();
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetCanvas();
  Canvas* sorting = SortingCanvas();
  if (!canvas || !sorting || !GetNode().ActiveInHierarchy()) return;
  const Node& canvasNode = canvas->GetNode();
  Camera* camera = EventCamera();
  // Depth counts the graphics in draw order over the whole sorting canvas, so nested canvases that draw
  // as part of it compare with its own graphics.
  std::vector<RaycastResult> hits;
  int depth = 0;
  sorting->GetNode().Walk(
      [&](Node& node) {
        for (Graphic* graphic : node.GetComponents<Graphic>()) {
          // Counted before the tests, so a graphic gets the same number whichever raycaster walks
          // the canvas. If the outer canvas draws graphics 1 and 2 and a nested one draws 3, the
          // nested hit has depth 3 and sorts ahead of the outer hit at 2.
          ++depth;
          // Graphics of another canvas are left to that canvas's own raycaster, which avoids
          // reporting them twice.
          if (NearestCanvas(node) != canvas) continue;
          if (!Hits(*graphic, canvasNode, screenPoint, camera)) continue;
          RaycastResult hit;
          hit.node = &node;
          hit.graphic = graphic;
          hit.module = this;
          hit.camera = camera;
          hit.sortingLayer = sorting->SortingLayerId();
          hit.sortingOrder = sorting->SortingOrder();
          hit.depth = depth;
          hit.screenPosition = screenPoint;
          RectTransformUtility::ScreenPointToWorldPointInRectangle(graphic->GetRectTransform(), screenPoint,
                                                                   camera, hit.worldPosition);
          hits.push_back(std::move(hit));
        }
      },
      false);
  // The walk yields rising depths, while callers expect the latest drawn first.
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
