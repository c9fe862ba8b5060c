/*
 * Adds one offset to the orders of a whole subtree in two passes, canvases and then renderers,
 * which share one running maximum.
 */
#include "client/ui/RenderOrder.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace render_order {
namespace {

template <class T>
void Shift(engine::Node& root, int sortingLayerId, int order, bool includeInactive, int& largest) {
  for (T* item : root.GetComponentsInChildren<T>(includeInactive)) {
    item->SetSortingLayerId(sortingLayerId);
    item->SetSortingOrder(order + item->SortingOrder());
    // Read back after the write, so an item at 5 shifted by 100 counts as 105.
    largest = std::max(largest, item->SortingOrder());
  }
}

}  // namespace

int ShiftInto(engine::Node& root, int sortingLayerId, int order, bool includeInactive) {
  // Starting at 0 means that results of -20 and -5 answer 0.
  int largest = 0;
  Shift<engine::Canvas>(root, sortingLayerId, order, includeInactive, largest);
  Shift<engine::Renderer>(root, sortingLayerId, order, includeInactive, largest);
  return largest;
}

}  // namespace render_order
