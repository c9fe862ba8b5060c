// The renderers and canvases of a subtree with the orders they had when collected, as LayerCom and
// UILayerCom keep them (in parallel lists, the form their scripts read).
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace collected_orders {

template <class T>
void Collect(engine::Node& root, std::vector<engine::Ref<T>>& items, std::vector<int>& orders) {
  items.clear();
  orders.clear();
  for (T* item : root.GetComponentsInChildren<T>(true)) {
    items.emplace_back(item);
    orders.push_back(item->SortingOrder());
  }
}

// Each item still alive: order = `offset` + its collected order; and the sorting layer, when given.
template <class T>
void Apply(const std::vector<engine::Ref<T>>& items, const std::vector<int>& orders, int offset,
           const std::string* sortingLayerName = nullptr) {
  for (std::size_t i = 0; i < items.size() && i < orders.size(); ++i) {
    T* item = items[i].Get();
    if (!item) continue;
    if (sortingLayerName) item->SetSortingLayerName(*sortingLayerName);
    item->SetSortingOrder(offset + orders[i]);
  }
}

}  // namespace collected_orders
