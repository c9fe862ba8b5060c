// The arithmetic that DragCom and SimpleDrag share: moving a rect by a delta inside bounds (a clamped axis
// loses its glide velocity) and one frame of gliding on after a release.
#pragma once

#include "engine/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace panning {

struct PanAxes {
  bool x = true;
  bool y = true;
};

// Moves the rect's local position by (dx, dy) on the enabled axes, each clamped to its range of `bound`.
inline void PanWithin(engine::RectTransform& rect, float dx, float dy, const engine::Rect& bound,
                      PanAxes axes, engine::Vector2& glide) {
  engine::Vector3 position = rect.LocalPosition();
  auto clampAxis = [](float value, float min, float max, float& velocity) {
    if (value < min || value > max) velocity = 0;
    return value < min ? min : (value > max ? max : value);
  };
  if (axes.x) position.x = clampAxis(position.x + dx, bound.x, bound.x + bound.width, glide.x);
  if (axes.y) position.y = clampAxis(position.y + dy, bound.y, bound.y + bound.height, glide.y);
  rect.SetLocalPosition(position);
}

// One frame of gliding: components below 0.01 stop; false once both have, else the velocity decays by
// `keep` and the caller moves by it.
inline bool GlideStep(engine::Vector2& velocity, float keep) {
  if (velocity.x > -0.01f && velocity.x < 0.01f) velocity.x = 0;
  if (velocity.y > -0.01f && velocity.y < 0.01f) velocity.y = 0;
  if (velocity.x == 0 && velocity.y == 0) return false;
  velocity = velocity * keep;
  return true;
}

}  // namespace panning
