/*
 * Switches four saved lists of renderers and canvases on or off, and places them in the sorting
 * layer of a UI layer's canvas. Each public call passes the lists one by one to a shared template,
 * Enable or Place, which skips records whose reference is empty.
 */
#include "client/ui/RenderCollector.h"

#include <cstddef>

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/UIManager.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(RenderCollector, "RenderCollector")
KEEL_REGISTER_HOTFIX(RenderCollector, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(RenderCollector, Hotfix0_SetRenderEnable);
KEEL_REGISTER_HOTFIX(RenderCollector, Hotfix0_AdjustRenderOrderRelative);

namespace {

template <class T>
void Enable(const std::vector<RenderData<T>>& list, bool enable) {
  for (const RenderData<T>& item : list) {
    if (item.renderer) item.renderer->SetEnabled(enable);
  }
}

// The sorting layer comes from the caller; the savedSortingLayerName of a record is not read here.
template <class T>
void Place(const std::vector<RenderData<T>>& list, int layerId, int order) {
  // A copy, so that a renderer destroyed on the way cannot change what is walked.
  const std::vector<RenderData<T>> items = list;
  // The copy duplicates the records, not the renderers, so each reference is still tested before
  // use.
  for (const RenderData<T>& item : items) {
    if (!item.renderer) continue;
    item.renderer->SetSortingLayerId(layerId);
    // Built from the saved order and not from the renderer's current one, so repeated calls do not
    // add up.
    item.renderer->SetSortingOrder(order + item.savedSortingOrder);
  }
}

}  // namespace

RenderCollector::RenderCollector() {
  KEEL_HOTFIX_CTOR(RenderCollector, c_Hotfix0_ctor);
}

void RenderCollector::DescribeFields(engine::FieldList& fields) {
  fields.Add("meshRenderers", &RenderCollector::meshRenderers)
      .Add("particleSystemRenderers", &RenderCollector::particleSystemRenderers)
      .Add("canvases", &RenderCollector::canvases)
      .Add("userRenderes", &RenderCollector::userRenderes);
}

void RenderCollector::SetRenderEnable(bool isEnable) {
  KEEL_HOTFIX(RenderCollector, Hotfix0_SetRenderEnable, isEnable);
  Enable(canvases, isEnable);
  Enable(particleSystemRenderers, isEnable);
  Enable(meshRenderers, isEnable);
  Enable(userRenderes, isEnable);
}

void RenderCollector::AdjustRenderOrderRelative(engine::Node* root, int sorting_layer_index,
                                                int sorting_order, bool include_inactive) {
  KEEL_HOTFIX(RenderCollector, Hotfix0_AdjustRenderOrderRelative, root, sorting_layer_index, sorting_order,
              include_inactive);
  // The manager, the layer's root and its canvas are looked up before an item is touched, so a
  // missing one leaves the orders as they were.
  UIManager* manager = UIManager::Instance();
  if (!manager) {
    base::Log::Error("RenderCollector", "AdjustRenderOrderRelative: there is no UIManager\n{0}",
                     Util::GetTraceback());
    return;
  }
  // A negative index falls back to layer 0.
  const int layer = sorting_layer_index < 0 ? 0 : sorting_layer_index;
  engine::Transform* layerRoot = manager->GetRoot(layer);
  if (!layerRoot) return;
  const engine::Canvas* base = layerRoot->GetNode().GetComponent<engine::Canvas>();
  if (!base) {
    base::Log::Error("RenderCollector", "AdjustRenderOrderRelative: the root of layer {0} has no canvas\n{1}",
                     layer, Util::GetTraceback());
    return;
  }
  // With sorting_order 10 and a layer canvas at 100 this is 110, and an item saved at 3 ends at
  // 113.
  const int order = sorting_order + base->SortingOrder();
  Place(canvases, base->SortingLayerId(), order);
  Place(particleSystemRenderers, base->SortingLayerId(), order);
  Place(meshRenderers, base->SortingLayerId(), order);
  Place(userRenderes, base->SortingLayerId(), order);
}
