// The UI's pass of each frame (frame phase CanvasUpdate, after late updates): canvas scalers set their
// canvases' scale factors, root canvases take the screen's size, layout controllers lay their rects out
// (outermost first, see LayoutRebuilder), and rect watchers hear of size changes. Components join by
// calling Track when they are enabled; destroyed ones drop out by themselves.
#pragma once

namespace engine {

class Component;
class World;

class CanvasUpdate {
 public:
  // Idempotent. The first tracked component of a world installs the pass as a frame hook.
  static void Track(Component& component);
  // What the pass does, at once.
  static void Run(World& world);
};

}  // namespace engine
