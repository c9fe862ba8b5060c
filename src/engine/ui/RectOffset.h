// Padding inside a rect, in units: left, right, top, bottom.
#pragma once

#include "engine/Fields.h"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
  static void DescribeFields(RecordFields<RectOffset>& fields) {
    fields.Add("left", &RectOffset::left)
        .Add("right", &RectOffset::right)
        .Add("top", &RectOffset::top)
        .Add("bottom", &RectOffset::bottom);
  }
};

}  // namespace engine
