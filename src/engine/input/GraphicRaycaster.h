// Finds the graphics of its node's canvas under a screen point for the event system. A graphic is hit
// when it is active and enabled, a raycast target, not behind a canvas group that stops blocking, its
// rectangle holds the point as seen through the event camera, and every hit-test hook
// (ICanvasRaycastFilter) on its node and up to the canvas lets the point through.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/input/RaycastResult.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class FieldList;

class GraphicRaycaster : public Component {
  KEEL_COMPONENT(GraphicRaycaster, Component)

 public:
  static void DescribeFields(FieldList& fields);

  // Appends the hits, nearest first (latest drawn first). Nothing without a canvas on the node.
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);

  Canvas* GetCanvas() const;
  // The camera its root canvas draws through; null for overlay canvases (screen points are world points).
  Camera* EventCamera() const;
  // The canvas whose layer and order draw this one: itself when it is a root or overrides sorting,
  // else the nearest such canvas above.
  Canvas* SortingCanvas() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
