/*
 * Exposes the UI canvas to scripts: how it is rendered, its camera, its scale and its sorting.
 * Most properties pair an engine getter with its setter, so a script's assignment runs the
 * engine's own code and not a bare field write.
 */
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectComponent.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

// rootCanvas needs a lambda because RootCanvas() yields a reference, and the lambda hands the
// binder its address as a pointer. Like isRootCanvas, it has no setter.
void RegisterCanvasBindings(Binder& binder) {
  using engine::Canvas;
  using Mode = Canvas::RenderMode;
  // An unknown sorting layer is logged by the canvas and leaves it on its layer.
  Class<Canvas>(binder, "engine.UI.Canvas")
      .Base<engine::RectComponent>()
      .Enum<Mode>("RenderMode", {{"ScreenSpaceOverlay", Mode::ScreenSpaceOverlay},
                                 {"ScreenSpaceCamera", Mode::ScreenSpaceCamera}})
      .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode)
      .Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera)
      .Property("planeDistance", &Canvas::PlaneDistance, &Canvas::SetPlaneDistance)
      .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor)
      .Property("rootCanvas", [](Canvas& c) { return &c.RootCanvas(); })
      .Property("sortingLayerID", &Canvas::SortingLayerId, &Canvas::SetSortingLayerId)
      .Property("sortingLayerName", &Canvas::SortingLayerName, &Canvas::SetSortingLayerName)
      .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
      .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting)
      .Property("isRootCanvas", &Canvas::IsRootCanvas);
}

}  // namespace script
