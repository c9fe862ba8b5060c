// The UI's pass of each frame (frame phase CanvasUpdate, after late updates): canvas scalers set their
// canvases' scale factors, root canvases take the screen's size, layout controllers lay their rects out
// (outermost first, see LayoutRebuilder), and rect watchers hear of size changes. A world service:
// components join by calling Track when they are enabled; destroyed ones drop out by themselves.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class Component;
class World;

class CanvasUpdate {
 public:
  explicit CanvasUpdate(World& world);
  ~CanvasUpdate();
  CanvasUpdate(const CanvasUpdate&) = delete;
  CanvasUpdate& operator=(const CanvasUpdate&) = delete;

  // Idempotent.
  static void Track(Component& component);
  // What the pass does, at once.
  static void Run(World& world);

 private:
  struct Member {
    Ref<Component> component;
    Vector2 lastSize;
    bool seen = false;
  };
  void RunPass();

  World& world_;
  std::uint64_t hook_;
  std::vector<Member> members_;
};

}  // namespace engine
