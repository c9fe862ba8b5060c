/*
 * Binds the four settings of ScreenRatio for scripts; OnWake reads them once, so a write after
 * waking rescales nothing.
 */
#include "client/ui/ScreenRatio.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterScreenRatioBindings(script::Binder& binder) {
  script::Class<ScreenRatio>(binder, "ScreenRatio")
      .Base<engine::Component>()
      .Field("IsExtend", &ScreenRatio::IsExtend)
      .Field("list", &ScreenRatio::list)
      .Field("width", &ScreenRatio::width)
      .Field("height", &ScreenRatio::height);
}
