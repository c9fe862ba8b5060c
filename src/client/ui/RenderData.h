// One renderer or canvas of a RenderCollector with its order relative to the layer's base order, as the
// template's author saved it.
#pragma once

#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"

template <class T>
struct RenderData {
  engine::Ref<T> renderer;
  int savedSortingOrder = 0;
  std::string savedSortingLayerName;

  static void DescribeFields(engine::RecordFields<RenderData>& fields) {
    fields.Add("renderer", &RenderData::renderer)
        .Add("savedSortingOrder", &RenderData::savedSortingOrder)
        .Add("savedSortingLayerName", &RenderData::savedSortingLayerName);
  }
};
