/*
 * Registers the clipping component, which adds no fields of its own.
 */
#include "engine/ui/RectMask2D.h"

namespace engine {

KEEL_REGISTER_COMPONENT(RectMask2D, "engine.UI.RectMask2D");

}  // namespace engine
