// Scripted pointer input for tests and demos: each call queues a sample that the next frame's input
// phase processes, and the helpers step the world so that every sample gets its own frame.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class World;

class PointerDriver {
 public:
  explicit PointerDriver(World& world) : world_(world) {}

  void Press(Vector2 at);
  void MoveTo(Vector2 to);
  void Release();
  void Scroll(Vector2 delta);

  // Press, one frame, release, one frame.
  void Click(Vector2 at, double frameDelta);
  // Press at `from` (one frame), `moves` frames moving evenly to `to`, then release (one frame).
  void Drag(Vector2 from, Vector2 to, int moves, double frameDelta);

  Vector2 Position() const { return position_; }

 private:
  World& world_;
  Vector2 position_;
  bool pressed_ = false;
};

}  // namespace engine
