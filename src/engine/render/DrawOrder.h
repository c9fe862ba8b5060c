// The order the UI draws in, back to front: canvases that sort on their own (root canvases and nested ones
// that override sorting) by sorting layer, then sorting order, then hierarchy order; inside a canvas, its
// graphics depth first in sibling order, leaving out the subtrees of nested sorting canvases.
#pragma once

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class World;

class DrawOrder {
 public:
  // Active and enabled canvases only.
  static std::vector<Canvas*> Canvases(World& world);
  // Active and enabled graphics of the canvas.
  static std::vector<Graphic*> Graphics(Canvas& canvas);
  // The canvas a graphic draws with: its nearest sorting canvas, or null outside any canvas.
  static Canvas* SortingCanvasOf(const Graphic& graphic);
};

}  // namespace engine
