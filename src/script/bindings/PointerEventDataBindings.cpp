/*
 * Registers the pointer event and its raycast result with the script binder. Event data is mostly
 * exposed as direct fields, so script reads and writes go to the C++ members without an accessor
 * in between. The two raycasts are the exception: each read builds a fresh RaycastResult.
 */
#include <memory>

#include "engine/Node.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/RaycastResult.h"
#include "engine/render/Camera.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterPointerEventDataBindings(Binder& binder) {
  using engine::PointerEventData;
  using engine::RaycastResult;
  // Handed to scripts during a pointer event; the raycasts read as copies.
  Class<RaycastResult>(binder, "engine.EventSystems.RaycastResult")
      .Field("gameObject", &RaycastResult::node)
      .Field("sortingLayer", &RaycastResult::sortingLayer)
      .Field("sortingOrder", &RaycastResult::sortingOrder)
      .Field("depth", &RaycastResult::depth)
      .Field("screenPosition", &RaycastResult::screenPosition)
      .Field("worldPosition", &RaycastResult::worldPosition)
      .Property("isValid", &RaycastResult::IsValid);
  // The pointerCurrentRaycast and pointerPressRaycast properties have no setter, so a script
  // cannot replace the raycasts held by the event.
  Class<PointerEventData>(binder, "engine.EventSystems.PointerEventData")
      .Field("position", &PointerEventData::position)
      .Field("delta", &PointerEventData::delta)
      .Field("pressPosition", &PointerEventData::pressPosition)
      .Field("scrollDelta", &PointerEventData::scrollDelta)
      .Field("button", &PointerEventData::button)
      .Field("dragging", &PointerEventData::dragging)
      .Field("used", &PointerEventData::used)
      .Field("eligibleForClick", &PointerEventData::eligibleForClick)
      .Field("useDragThreshold", &PointerEventData::useDragThreshold)
      .Field("clickCount", &PointerEventData::clickCount)
      .Field("pressEventCamera", &PointerEventData::pressEventCamera)
      .Field("enterEventCamera", &PointerEventData::enterEventCamera)
      .Field("pointerPress", &PointerEventData::pointerPress)
      .Field("rawPointerPress", &PointerEventData::rawPointerPress)
      .Field("pointerDrag", &PointerEventData::pointerDrag)
      .Field("pointerEnter", &PointerEventData::pointerEnter)
      .Property(
          "pointerCurrentRaycast",
          [](const PointerEventData& e) { return std::make_shared<RaycastResult>(e.pointerCurrentRaycast); })
      .Property("pointerPressRaycast", [](const PointerEventData& e) {
        // The new object is owned by the shared_ptr and not by the event, so a script may keep it
        // after the event has changed or gone. Writing to its fields leaves the event as it was,
        // and two reads give two separate objects.
        return std::make_shared<RaycastResult>(e.pointerPressRaycast);
      });
}

}  // namespace script
