// Places the active children in a column, top to bottom.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  KEEL_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
