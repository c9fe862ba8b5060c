// Clips what its descendants draw to its own rect (the screen bounds of its corners).
#pragma once

#include "engine/ui/RectComponent.h"

namespace engine {

class RectMask2D : public RectComponent {
  KEEL_COMPONENT(RectMask2D, RectComponent)
};

}  // namespace engine
