// Reads the sizes a rect asks for from the layout elements on its node: of the elements that give a value
// (0 or more; flexible sizes -1 give none), the one with the highest priority wins.
#pragma once

#include "engine/RectTransform.h"

namespace engine {

class LayoutUtility {
 public:
  // axis 0: width, 1: height.
  static float GetMinSize(const RectTransform& rect, int axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  // 0 when no element gives one.
  static float GetFlexibleSize(const RectTransform& rect, int axis);
};

}  // namespace engine
