// The meshes an image draws: whole (optionally keeping the sprite's aspect), nine-sliced, or filled
// along an axis or around a centre. Positions are in the rect's space, uvs in the texture's.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/VertexHelper.h"

namespace engine::image_mesh {

struct Look {
  Rect rect;  // where the image lies
  Rect uv;    // the part of the texture it shows
  Color32 color;
};

void Simple(VertexHelper& vh, const Look& look);
// `border` in rect units: left, bottom, right, top. Borders wider than the rect shrink in proportion.
void Sliced(VertexHelper& vh, const Look& look, Vector4 border, Vector4 uvBorder);
// Horizontal (origin 0 left, 1 right) and vertical (0 bottom, 1 top) fills.
void AxisFill(VertexHelper& vh, const Look& look, bool vertical, int origin, float amount);
// Radial fills of 90, 180 or 360 degrees from the origin's corner, edge or side, clockwise or not.
void RadialFill(VertexHelper& vh, const Look& look, int degrees, int origin, bool clockwise, float amount);

}  // namespace engine::image_mesh
