// The pointer events a component can take. A component implements the interfaces of the events it wants;
// the event system finds them on the hit node and up its ancestors (ExecuteEvents.h) and calls only
// components that are active and enabled.
#pragma once

#include "engine/input/PointerEventData.h"

namespace engine {

struct IPointerDownHandler {
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
  virtual ~IPointerDownHandler() = default;
};

struct IPointerUpHandler {
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
  virtual ~IPointerUpHandler() = default;
};

// Sent on release to the node that took the press, when the release is over it and the gesture is still
// eligible for a click.
struct IPointerClickHandler {
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
  virtual ~IPointerClickHandler() = default;
};

// Sent at the press to the drag handler under the pointer, before any drag begins.
struct IInitializePotentialDragHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
  virtual ~IInitializePotentialDragHandler() = default;
};

struct IBeginDragHandler {
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
  virtual ~IBeginDragHandler() = default;
};

struct IDragHandler {
  virtual void OnDrag(PointerEventData& eventData) = 0;
  virtual ~IDragHandler() = default;
};

struct IEndDragHandler {
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
  virtual ~IEndDragHandler() = default;
};

// Sent at the release of a drag to the handler under the pointer, before the end of the drag.
struct IDropHandler {
  virtual void OnDrop(PointerEventData& eventData) = 0;
  virtual ~IDropHandler() = default;
};

struct IScrollHandler {
  virtual void OnScroll(PointerEventData& eventData) = 0;
  virtual ~IScrollHandler() = default;
};

struct IPointerEnterHandler {
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
  virtual ~IPointerEnterHandler() = default;
};

struct IPointerExitHandler {
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
  virtual ~IPointerExitHandler() = default;
};

// A hit-test hook: a component on a graphic's node (or an ancestor up to its canvas) that refuses hits
// where this says false, e.g. outside a polygon or where the image is transparent.
struct ICanvasRaycastFilter {
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;
  virtual ~ICanvasRaycastFilter() = default;
};

}  // namespace engine
