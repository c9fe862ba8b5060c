// Fades a story screen in and out through the canvas group of its node.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UIPlotFunFade : public engine::Component {
  KEEL_COMPONENT(UIPlotFunFade, engine::Component)

 public:
  UIPlotFunFade();

  // Alpha 0, then a fade to 1 over f seconds; ExitUIPlot the other way.
  void EnterUIPlot(float f);
  void ExitUIPlot(float f);

  engine::Ref<engine::CanvasGroup> canvasGroup;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIPlotFunFade*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(UIPlotFunFade*));
  KEEL_HOTFIX_SLOT(Hotfix0_EnterUIPlot, void(UIPlotFunFade*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_ExitUIPlot, void(UIPlotFunFade*, float));

 protected:
  void OnWake() override;

 private:
  void Fade(float from, float to, float seconds);
};

void RegisterUIPlotFunFadeBindings(script::Binder& binder);
