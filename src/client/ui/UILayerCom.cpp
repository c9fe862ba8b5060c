/*
 * Keeps a subtree's renderers and canvases at steady offsets from a root canvas's sorting order.
 * OnWake collects the items and their orders into paired lists; OnStart, and then OnUpdate while
 * EnableUpdate is set, apply those orders on top of the root's. _lastSortLayer holds the root
 * order applied last, so frames without a change end early.
 */
#include "client/ui/UILayerCom.h"

#include <string>

#include "client/ui/detail/CollectedOrders.h"
#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UILayerCom, "UILayerCom")
KEEL_REGISTER_HOTFIX(UILayerCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UILayerCom, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(UILayerCom, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(UILayerCom, Hotfix0_OnUpdate);
KEEL_REGISTER_HOTFIX(UILayerCom, Hotfix0_InitLayer);
KEEL_REGISTER_HOTFIX(UILayerCom, Hotfix0_UpdateLayer);

UILayerCom::UILayerCom() {
  KEEL_HOTFIX_CTOR(UILayerCom, c_Hotfix0_ctor);
}

void UILayerCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("RootCanvas", &UILayerCom::RootCanvas).Add("EnableUpdate", &UILayerCom::EnableUpdate);
}

void UILayerCom::OnWake() {
  KEEL_HOTFIX(UILayerCom, Hotfix0_OnWake);
  InitLayer();
}

void UILayerCom::OnStart() {
  KEEL_HOTFIX(UILayerCom, Hotfix0_OnStart);
  UpdateLayer(0);
}

void UILayerCom::OnUpdate() {
  KEEL_HOTFIX(UILayerCom, Hotfix0_OnUpdate);
  if (EnableUpdate) UpdateLayer(0);
}

void UILayerCom::InitLayer() {
  KEEL_HOTFIX(UILayerCom, Hotfix0_InitLayer);
  collected_orders::Collect(GetNode(), renderer_list, renderer_list_layer);
  collected_orders::Collect(GetNode(), canvas_list, canvas_list_layer);
}

void UILayerCom::UpdateLayer(int add_layer) {
  KEEL_HOTFIX(UILayerCom, Hotfix0_UpdateLayer, add_layer);
  if (!RootCanvas) return;
  const int rootOrder = RootCanvas->SortingOrder();
  if (rootOrder == _lastSortLayer) return;
  const std::string layerName = RootCanvas->SortingLayerName();
  // The sum starts from the collected orders, not the items' present ones, so repeated updates do
  // not pile up: with add_layer 0, a collected order 2 becomes 12 at root order 10 and 22 at root
  // order 20.
  collected_orders::Apply(renderer_list, renderer_list_layer, add_layer + rootOrder, &layerName);
  collected_orders::Apply(canvas_list, canvas_list_layer, add_layer + rootOrder, &layerName);
  // Stored without add_layer, because the check above compares it with the root canvas's own
  // order.
  _lastSortLayer = rootOrder;
}
