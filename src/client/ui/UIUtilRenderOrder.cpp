/*
 * Sets or shifts the sorting of canvases and renderers in a subtree, and switches raycast targets
 * on graphics. The sorting methods that take a root reject null through HasRoot before they touch
 * anything. SetRenderOrder writes one absolute order everywhere, while AddRenderOrder adds an
 * offset and so keeps the differences between the items it shifts. AdjustRenderOrder hands the
 * work to render_order::ShiftInto, and AddLayer to a LayerCom on the node.
 */
#include <algorithm>
#include <optional>

#include "client/ui/LayerCom.h"
#include "client/ui/RenderOrder.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/UIUtilReport.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SortingLayers.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRenderOrder);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRenderLayer);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_AdjustRenderOrder);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_AddRenderOrder);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_AddLayer);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRaycast);

namespace {

// False, logged, for a null root.
bool HasRoot(const engine::Transform* root, const char* method) {
  if (!root) ui_detail::Report("UIUtil.{0} root is null\n{1}", method);
  return root != nullptr;
}

// Every canvas, then every renderer, of the subtree.
template <class F>
void ForEachSorted(engine::Transform& root, bool includeInactive, F&& apply) {
  // apply is called with both a Canvas and a Renderer, so callers pass a lambda that takes auto&.
  engine::Node& node = root.GetNode();
  for (engine::Canvas* canvas : node.GetComponentsInChildren<engine::Canvas>(includeInactive)) apply(*canvas);
  for (engine::Renderer* renderer : node.GetComponentsInChildren<engine::Renderer>(includeInactive))
    apply(*renderer);
}

}  // namespace

void UIUtil::SetRenderOrder(engine::Transform* root, int orderInLayer, bool includeInactive) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRenderOrder, root, orderInLayer, includeInactive);
  if (!HasRoot(root, "SetRenderOrder")) return;
  // Items with orders 1 and 4 both end at 10 for an orderInLayer of 10; AddRenderOrder with 10
  // would make them 11 and 14.
  ForEachSorted(*root, includeInactive, [orderInLayer](auto& item) { item.SetSortingOrder(orderInLayer); });
}

void UIUtil::SetRenderLayer(engine::Transform* root, const std::string& sortingLayerName,
                            bool includeInactive) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRenderLayer, root, sortingLayerName, includeInactive);
  if (!HasRoot(root, "SetRenderLayer")) return;
  // The name is resolved once, before the walk, so an unknown name leaves the whole subtree
  // unchanged.
  const std::optional<int> id = engine::SortingLayers::IdOf(sortingLayerName);
  if (!id) {
    ui_detail::Report("UIUtil.SetRenderLayer no sorting layer is named \"{0}\"\n{1}", sortingLayerName);
    return;
  }
  ForEachSorted(*root, includeInactive, [&id](auto& item) { item.SetSortingLayerId(*id); });
}

int UIUtil::AdjustRenderOrder(engine::Transform* root, int sortingLayerID, int sortingOrder,
                              bool includeInactive, bool setAsLastSibling) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_AdjustRenderOrder, root, sortingLayerID, sortingOrder, includeInactive,
                     setAsLastSibling);
  if (!HasRoot(root, "AdjustRenderOrder")) return 0;
  // A negative sortingLayerID is raised to 0, so -3 is passed on as 0; sortingOrder goes on
  // unchanged.
  const int largest =
      render_order::ShiftInto(root->GetNode(), std::max(0, sortingLayerID), sortingOrder, includeInactive);
  if (setAsLastSibling) root->GetNode().SetAsLastSibling();
  return largest;
}

void UIUtil::AddRenderOrder(engine::Transform* root, int sortingOrder, bool includeInactive) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_AddRenderOrder, root, sortingOrder, includeInactive);
  if (!HasRoot(root, "AddRenderOrder")) return;
  // Canvases under a LayerCom keep the orders their layer gives them; renderers shift everywhere.
  std::vector<engine::Canvas*> canvases;
  // The walk stops at a node with a LayerCom, the root included; in that case no canvas is
  // shifted, but the renderers still are. includeInactive applies to the renderer search, while
  // the canvas walk does not test activity.
  GetAllComponent<engine::Canvas, LayerCom>(root, &canvases);
  for (engine::Canvas* canvas : canvases) canvas->SetSortingOrder(canvas->SortingOrder() + sortingOrder);
  for (engine::Renderer* renderer :
       root->GetNode().GetComponentsInChildren<engine::Renderer>(includeInactive))
    renderer->SetSortingOrder(renderer->SortingOrder() + sortingOrder);
}

void UIUtil::AddLayer(engine::Transform* transform, int add_layer) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_AddLayer, transform, add_layer);
  auto* layer = GetComponent<LayerCom>(transform, {}, true);
  if (!layer) return;
  // InitLayer runs before UpdateLayer on each call, for a LayerCom that was already there as well
  // as for one just added.
  layer->InitLayer();
  layer->UpdateLayer(add_layer);
}

void UIUtil::SetRaycast(engine::Transform* ts, bool can, const std::string& path, bool all) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRaycast, ts, can, path, all);
  if (!ts) return;
  if (!all) {
    if (auto* graphic = GetComponent<engine::Graphic>(ts, path)) graphic->SetRaycastTarget(can);
    return;
  }
  // path is not used when all is set: the walk starts at ts itself and takes inactive nodes too.
  for (engine::Graphic* graphic : ts->GetNode().GetComponentsInChildren<engine::Graphic>(true))
    graphic->SetRaycastTarget(can);
}
