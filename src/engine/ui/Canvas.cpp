/*
 * Holds a canvas's sorting and scale settings and checks them on the way in. Layers are stored by
 * id; names are translated through SortingLayers when set or asked for. A refused value is logged
 * and leaves the old one in place.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ui/SortingLayers.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Canvas, "engine.UI.Canvas");

void Canvas::DescribeFields(FieldList& fields) {
  fields.Add("sortingLayerId", &Canvas::sortingLayerId_)
      .Add("sortingOrder", &Canvas::sortingOrder_)
      .Add("overrideSorting", &Canvas::overrideSorting_);
}

void Canvas::OnWake() {
  Super::OnWake();
  // Passes the loaded id through its own setter just for the check and the log entry.
  if (!SetSortingLayerId(sortingLayerId_)) sortingLayerId_ = SortingLayers::kDefaultId;
}

std::string Canvas::SortingLayerName() const {
  // An id that is not in the table gives an empty name.
  return SortingLayers::NameOf(sortingLayerId_).value_or(std::string());
}

bool Canvas::SetSortingLayerId(int id) {
  if (!SortingLayers::NameOf(id)) {
    base::Log::Error("Canvas",
                     "node '" + GetNode().Name() + "': no sorting layer has the id " + std::to_string(id));
    return false;
  }
  sortingLayerId_ = id;
  return true;
}

bool Canvas::SetSortingLayerName(std::string_view name) {
  const auto id = SortingLayers::IdOf(name);
  if (!id) {
    base::Log::Error(
        "Canvas", "node '" + GetNode().Name() + "': no sorting layer is named '" + std::string(name) + "'");
    return false;
  }
  sortingLayerId_ = *id;
  return true;
}

bool Canvas::IsRootCanvas() const {
  // Starts at the parent, so the canvas does not find itself.
  for (const Node* n = GetNode().Parent(); n; n = n->Parent()) {
    if (n->GetComponent<Canvas>()) return false;
  }
  return true;
}

bool Canvas::SetScaleFactor(float factor) {
  // Written as a negated comparison so that NaN, which fails every ordering test, is refused too.
  if (!(factor > 0) || !std::isfinite(factor)) {
    base::Log::Error("Canvas", "node '{0}': the scale factor {1} is not a positive number", GetNode().Name(),
                     factor);
    return false;
  }
  scaleFactor_ = factor;
  return true;
}

}  // namespace engine
