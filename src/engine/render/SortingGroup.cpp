/*
 * Registers the component under its engine name and describes its two stored values, layer name
 * and order.
 */
#include "engine/render/SortingGroup.h"

#include "engine/Fields.h"

namespace engine {

KEEL_REGISTER_COMPONENT(SortingGroup, "engine.SortingGroup");

void SortingGroup::DescribeFields(FieldList& fields) {
  fields.Add("sortingLayerName", &SortingGroup::sortingLayerName_)
      .Add("sortingOrder", &SortingGroup::sortingOrder_);
}

}  // namespace engine
