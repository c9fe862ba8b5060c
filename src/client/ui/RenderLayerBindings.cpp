/*
 * Gives scripts the order and the renderer; a new layer value takes effect at the next enable.
 */
#include "client/ui/RenderLayer.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterRenderLayerBindings(script::Binder& binder) {
  script::Class<RenderLayer>(binder, "RenderLayer")
      .Base<engine::Component>()
      .Field("layer", &RenderLayer::layer)
      .Field("rend", &RenderLayer::rend);
}
