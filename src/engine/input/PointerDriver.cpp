/*
 * Remembers the scripted pointer's position and button, so that a move keeps the button state and
 * a release happens where the pointer last was.
 */
#include "engine/input/PointerDriver.h"

#include "engine/World.h"
#include "engine/input/EventSystem.h"

namespace engine {

void PointerDriver::Press(Vector2 at) {
  position_ = at;
  pressed_ = true;
  EventSystem::Of(world_).QueuePointer(position_, true);
}

void PointerDriver::MoveTo(Vector2 to) {
  position_ = to;
  EventSystem::Of(world_).QueuePointer(position_, pressed_);
}

void PointerDriver::Release() {
  pressed_ = false;
  EventSystem::Of(world_).QueuePointer(position_, false);
}

void PointerDriver::Scroll(Vector2 delta) {
  EventSystem::Of(world_).QueueScroll(delta);
}

void PointerDriver::Click(Vector2 at, double frameDelta) {
  Press(at);
  // Without this step the press and release would be processed in the same input phase.
  world_.Step(frameDelta);
  Release();
  world_.Step(frameDelta);
}

void PointerDriver::Drag(Vector2 from, Vector2 to, int moves, double frameDelta) {
  Press(from);
  world_.Step(frameDelta);
  for (int i = 1; i <= moves; ++i) {
    // With 4 moves t runs 0.25, 0.5, 0.75, 1, so the last move lands on the target. With 0 moves
    // the loop is skipped and the release happens at the start point.
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    MoveTo(from + (to - from) * t);
    world_.Step(frameDelta);
  }
  Release();
  world_.Step(frameDelta);
}

}  // namespace engine
