/*
 * Registers RectTransform with the script binder as engine.RectTransform on top of Transform.
 * Anchors, pivot, position, size and offsets are read and written through C++ accessors, and the
 * world corners are handed over as a list.
 */
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterRectTransformBindings(Binder& binder) {
  using engine::RectTransform;
  // rect has a getter and no setter; scripts change the size through sizeDelta, the offsets or
  // SetSizeWithCurrentAnchors, which goes with the Axis enum.
  Class<RectTransform>(binder, "engine.RectTransform")
      .Base<engine::Transform>()
      .Enum<RectTransform::Axis>("Axis", {{"Horizontal", RectTransform::Axis::Horizontal},
                                          {"Vertical", RectTransform::Axis::Vertical}})
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
      .Property("rect", &RectTransform::LocalRect)
      .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
      .Method("GetWorldCorners", [](const RectTransform& rect) {
        // Kept in a local so that begin and end below belong to the same container.
        const auto corners = rect.WorldCorners();
        // Copies the corners into a vector in the order WorldCorners gives them.
        return std::vector<engine::Vector3>(corners.begin(), corners.end());
      });
}

}  // namespace script
