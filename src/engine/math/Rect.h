// An axis-aligned rectangle from a corner (x, y) and a size: UI layout boxes and hit areas.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Position() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

  // Half-open, [XMin, XMax) x [YMin, YMax), so rectangles that tile an area never both claim an edge
  // point. A rectangle of negative or zero size contains nothing.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
  }

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
