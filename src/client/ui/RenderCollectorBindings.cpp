#include "client/ui/RenderCollector.h"
#include "engine/Component.h"
#include "script/Class.h"

// The record lists are template data; scripts switch and place the collector through its methods.
void RegisterRenderCollectorBindings(script::Binder& binder) {
  script::Class<RenderCollector>(binder, "RenderCollector")
      .Base<engine::Component>()
      .Method("SetRenderEnable", &RenderCollector::SetRenderEnable)
      .Method("AdjustRenderOrderRelative", &RenderCollector::AdjustRenderOrderRelative);
}
