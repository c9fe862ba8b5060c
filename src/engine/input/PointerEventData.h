// One pointer's state as the UI handlers see it: where it is and was pressed, what it hit, which nodes
// took the press and the drag, and whether the gesture may still end in a click. The event system keeps
// one per pointer for the whole gesture; handlers may change the fields the gesture reads back
// (pointerDrag, eligibleForClick, used).
#pragma once

#include <memory>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/input/RaycastResult.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

struct PointerEventData : std::enable_shared_from_this<PointerEventData> {
  // Screen pixels, (0, 0) at the bottom-left.
  Vector2 position;
  // Movement since the previous frame's position.
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int button = 0;
  // Began dragging (the pointer travelled the drag threshold with a drag handler under it).
  bool dragging = false;
  bool used = false;
  // Cleared when the gesture turns into a drag or a handler says so; no click is sent without it.
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  // Cameras of the canvases hit at the press and now; null for overlay canvases.
  Camera* pressEventCamera = nullptr;
  Camera* enterEventCamera = nullptr;
  // The node that took the pointer down (or would take the click), and the node that drags.
  Ref<Node> pointerPress;
  Ref<Node> rawPointerPress;
  Ref<Node> pointerDrag;
  // The hovered node: the nearest hit, whose ancestors got the pointer-enter events.
  Ref<Node> pointerEnter;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
};

}  // namespace engine
