/*
 * Gives scripts the fade calls and the cached canvas group; Fade itself stays private to C++.
 */
#include "client/ui/UIPlotFunFade.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIPlotFunFadeBindings(script::Binder& binder) {
  script::Class<UIPlotFunFade>(binder, "UIPlotFunFade")
      .Base<engine::Component>()
      .Field("canvasGroup", &UIPlotFunFade::canvasGroup)
      .Method("EnterUIPlot", &UIPlotFunFade::EnterUIPlot)
      .Method("ExitUIPlot", &UIPlotFunFade::ExitUIPlot);
}
