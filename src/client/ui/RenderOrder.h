// Moving the render order of a whole subtree into a sorting layer: the arithmetic that the layer
// manager and the UI utility API share.
#pragma once

namespace engine {
class Node;
}

namespace render_order {

// Every canvas of the subtree (the root first, depth first), then every renderer, gets the sorting
// layer `sortingLayerId` and `order` added to its current order; inactive nodes only with
// `includeInactive`. The shift is relative: two calls add `order` twice. Answers the largest resulting
// order, at least 0.
int ShiftInto(engine::Node& root, int sortingLayerId, int order, bool includeInactive);

}  // namespace render_order
