/*
 * Exposes the layer component to scripts, including the collected lists and their orders. The
 * is_init flag is exposed too: while it is true InitLayer returns at once, so setting it before
 * the first collection leaves the lists empty.
 */
#include "client/ui/LayerCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterLayerComBindings(script::Binder& binder) {
  script::Class<LayerCom>(binder, "LayerCom")
      .Base<engine::Component>()
      .Field("fixed_layuer", &LayerCom::fixed_layuer)
      .Field("fixed_add_layuer", &LayerCom::fixed_add_layuer)
      .Field("is_init", &LayerCom::is_init)
      .Field("renderer_list_layer", &LayerCom::renderer_list_layer)
      .Field("renderer_list", &LayerCom::renderer_list)
      .Field("canvas_list_layer", &LayerCom::canvas_list_layer)
      .Field("canvas_list", &LayerCom::canvas_list)
      .Method("InitLayer", &LayerCom::InitLayer)
      .Method("UpdateLayer", &LayerCom::UpdateLayer);
}
