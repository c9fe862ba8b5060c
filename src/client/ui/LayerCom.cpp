/*
 * Collects the renderers and canvases below the node on waking, with their orders at that moment,
 * and later applies an offset to both groups. InitLayer has to come before UpdateLayer, since the
 * lists are empty until then.
 */
#include "client/ui/LayerCom.h"

#include "client/ui/detail/CollectedOrders.h"
#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(LayerCom, "LayerCom")
KEEL_REGISTER_HOTFIX(LayerCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(LayerCom, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(LayerCom, Hotfix0_InitLayer);
KEEL_REGISTER_HOTFIX(LayerCom, Hotfix0_UpdateLayer);

LayerCom::LayerCom() {
  KEEL_HOTFIX_CTOR(LayerCom, c_Hotfix0_ctor);
}

void LayerCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("fixed_layuer", &LayerCom::fixed_layuer).Add("fixed_add_layuer", &LayerCom::fixed_add_layuer);
}

void LayerCom::OnWake() {
  KEEL_HOTFIX(LayerCom, Hotfix0_OnWake);
  InitLayer();
}

void LayerCom::InitLayer() {
  KEEL_HOTFIX(LayerCom, Hotfix0_InitLayer);
  // Collecting again after UpdateLayer would take the shifted orders for the original ones.
  if (is_init) return;
  collected_orders::Collect(GetNode(), renderer_list, renderer_list_layer);
  collected_orders::Collect(GetNode(), canvas_list, canvas_list_layer);
  is_init = true;
}

void LayerCom::UpdateLayer(int add_layer) {
  KEEL_HOTFIX(LayerCom, Hotfix0_UpdateLayer, add_layer);
  // With add_layer 100 and fixed_add_layuer 5 the offset is 105; with fixed_layuer set it is 5
  // whatever the caller passes.
  const int offset = (fixed_layuer ? 0 : add_layer) + fixed_add_layuer;
  collected_orders::Apply(renderer_list, renderer_list_layer, offset);
  collected_orders::Apply(canvas_list, canvas_list_layer, offset);
}
