/*
 * Exposes UILayerCom to scripts: its settings, the collected lists and both layer methods. Each
 * list goes with its _layer list of orders, so a script that changes one has to keep the other in
 * step.
 */
#include "client/ui/UILayerCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUILayerComBindings(script::Binder& binder) {
  script::Class<UILayerCom>(binder, "UILayerCom")
      .Base<engine::Component>()
      .Field("RootCanvas", &UILayerCom::RootCanvas)
      .Field("EnableUpdate", &UILayerCom::EnableUpdate)
      .Field("_lastSortLayer", &UILayerCom::_lastSortLayer)
      .Field("renderer_list_layer", &UILayerCom::renderer_list_layer)
      .Field("renderer_list", &UILayerCom::renderer_list)
      .Field("canvas_list_layer", &UILayerCom::canvas_list_layer)
      .Field("canvas_list", &UILayerCom::canvas_list)
      .Method("InitLayer", &UILayerCom::InitLayer)
      .Method("UpdateLayer", &UILayerCom::UpdateLayer);
}
