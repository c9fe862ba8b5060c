/*
 * Gives scripts the scaling call with its inputs and results. The design width and height are
 * static, so a change to them concerns all instances, and the scaler follows it at the next Scale.
 */
#include "client/ui/FixScreenRatio.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterFixScreenRatioBindings(script::Binder& binder) {
  using F = FixScreenRatio;
  script::Class<F>(binder, "FixScreenRatio")
      .Base<engine::Component>()
      .StaticField("windowRate", &F::windowRate)
      .StaticField("screenRate", &F::screenRate)
      .StaticField("width", &F::width)
      .StaticField("height", &F::height)
      .Field("rateW", &F::rateW)
      .Field("rateH", &F::rateH)
      .Field("canvasScaler", &F::canvasScaler)
      .Field("_screenWidth", &F::_screenWidth)
      .Field("_screenHeight", &F::_screenHeight)
      .Method("Scale", &F::Scale);
}
