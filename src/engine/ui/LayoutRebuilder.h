// "Lay out now": runs the layout of a subtree at once, in the order sizes depend on each other: widths
// asked for (children before parents), widths set (parents before children, a node's fitter before its
// group), then the same for heights, so heights may depend on the widths just set.
#pragma once

#include "engine/RectTransform.h"

namespace engine {

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
