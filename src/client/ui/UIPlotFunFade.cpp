/*
 * Fades the canvas group of the component's own node, with EnterUIPlot and ExitUIPlot both running
 * through Fade. The group is cached on wake and looked up again by Fade while the cache is empty.
 */
#include "client/ui/UIPlotFunFade.h"

#include "base/Log.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIPlotFunFade, "UIPlotFunFade")
KEEL_REGISTER_HOTFIX(UIPlotFunFade, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIPlotFunFade, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(UIPlotFunFade, Hotfix0_EnterUIPlot);
KEEL_REGISTER_HOTFIX(UIPlotFunFade, Hotfix0_ExitUIPlot);

UIPlotFunFade::UIPlotFunFade() {
  KEEL_HOTFIX_CTOR(UIPlotFunFade, c_Hotfix0_ctor);
}

void UIPlotFunFade::OnWake() {
  KEEL_HOTFIX(UIPlotFunFade, Hotfix0_OnWake);
  canvasGroup = GetNode().GetComponent<engine::CanvasGroup>();
}

void UIPlotFunFade::EnterUIPlot(float f) {
  KEEL_HOTFIX(UIPlotFunFade, Hotfix0_EnterUIPlot, f);
  Fade(0, 1, f);
}

void UIPlotFunFade::ExitUIPlot(float f) {
  KEEL_HOTFIX(UIPlotFunFade, Hotfix0_ExitUIPlot, f);
  Fade(1, 0, f);
}

void UIPlotFunFade::Fade(float from, float to, float seconds) {
  if (!canvasGroup) canvasGroup = GetNode().GetComponent<engine::CanvasGroup>();
  if (!canvasGroup) {
    base::Log::Warning("UIPlotFunFade", "node '{0}' has no canvas group", GetNode().Name());
    return;
  }
  // The tween is given only its end value, so the start is set first: ExitUIPlot at alpha 0.4
  // jumps to 1, then fades to 0.
  canvasGroup->SetAlpha(from);
  engine::Tweens::Fade(*canvasGroup, to, seconds);
}
