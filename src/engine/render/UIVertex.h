// One vertex of a UI mesh: a position in the graphic's rect space, a colour, two texture-coordinate
// channels (the second one for effects such as emoji atlases), a normal and a tangent.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector4 uv0;
  Vector4 uv1;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
};

}  // namespace engine
