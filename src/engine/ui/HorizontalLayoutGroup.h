// Places the active children in a row, left to right.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  KEEL_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine
