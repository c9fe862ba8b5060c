#include "engine/ui/Canvas.h"
#include "engine/ui/RectComponent.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterCanvasBindings(Binder& binder) {
  using engine::Canvas;
  // An unknown sorting layer is logged by the canvas and leaves it on its layer.
  Class<Canvas>(binder, "engine.UI.Canvas")
      .Base<engine::RectComponent>()
      .Property("sortingLayerID", &Canvas::SortingLayerId, &Canvas::SetSortingLayerId)
      .Property("sortingLayerName", &Canvas::SortingLayerName, &Canvas::SetSortingLayerName)
      .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
      .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting)
      .Property("isRootCanvas", &Canvas::IsRootCanvas);
}

}  // namespace script
