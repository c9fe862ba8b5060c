// Draws the world's UI into a frame: the canvases in draw order, each graphic's mesh through its canvas's
// camera (or straight in screen pixels for an overlay), tinted by its colour and faded by its canvas groups,
// clipped by every RectMask2D and Mask above it. A frame of another size than the screen (a render
// texture) gets the screen scaled onto it.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Frame.h"

namespace engine {

class World;

class UiRenderer {
 public:
  static void Render(World& world, Frame& frame, Color32 background = Color32{0, 0, 0, 255});
};

}  // namespace engine
