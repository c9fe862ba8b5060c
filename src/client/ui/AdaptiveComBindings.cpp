/*
 * Exposes MakeHeight to the scripts, on top of what the engine component base offers.
 */
#include "client/ui/AdaptiveCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterAdaptiveComBindings(script::Binder& binder) {
  script::Class<AdaptiveCom>(binder, "AdaptiveCom")
      .Base<engine::Component>()
      .Field("MakeHeight", &AdaptiveCom::MakeHeight);
}
