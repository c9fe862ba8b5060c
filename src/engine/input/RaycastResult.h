// One hit of a pointer raycast: the graphic's node, who found it and how near it is drawn.
#pragma once

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;

struct RaycastResult {
  Ref<Node> node;
  Ref<Graphic> graphic;
  // The raycaster that found the hit.
  Ref<Component> module;
  // The event camera of the hit's canvas; null for overlay canvases.
  Camera* camera = nullptr;
  // Draw order of the canvas that sorts the hit: its layer's place in the layer table, then its order.
  int sortingLayer = 0;
  int sortingOrder = 0;
  // Place of the graphic in its canvas's draw order: higher is drawn later, nearer the player.
  int depth = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;

  bool IsValid() const { return static_cast<bool>(node); }
};

}  // namespace engine
