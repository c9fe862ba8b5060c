// Sorts the renderers of a subtree as one: the group's sorting layer and order stand for all of them.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

class FieldList;

class SortingGroup : public Component {
  KEEL_COMPONENT(SortingGroup, Component)

 public:
  static void DescribeFields(FieldList& fields);

  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace engine
