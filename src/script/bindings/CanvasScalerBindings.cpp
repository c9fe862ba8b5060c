/*
 * Exposes the canvas scaler to scripts, with its scale mode, reference resolution, match value and
 * scale factor all readable and writable. The ScaleMode enum is registered in the same chain, so
 * scripts can name a mode when they assign uiScaleMode, and each assignment goes through the
 * engine's setter.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectComponent.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterCanvasScalerBindings(Binder& binder) {
  using engine::CanvasScaler;
  using Mode = CanvasScaler::ScaleMode;
  Class<CanvasScaler>(binder, "engine.UI.CanvasScaler")
      .Base<engine::RectComponent>()
      .Enum<Mode>("ScaleMode", {{"ConstantPixelSize", Mode::ConstantPixelSize},
                                {"ScaleWithScreenSize", Mode::ScaleWithScreenSize}})
      .Property("uiScaleMode", &CanvasScaler::UiScaleMode, &CanvasScaler::SetUiScaleMode)
      .Property("referenceResolution", &CanvasScaler::ReferenceResolution,
                &CanvasScaler::SetReferenceResolution)
      .Property("matchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight, &CanvasScaler::SetMatchWidthOrHeight)
      .Property("scaleFactor", &CanvasScaler::ScaleFactor, &CanvasScaler::SetScaleFactor);
}

}  // namespace script
