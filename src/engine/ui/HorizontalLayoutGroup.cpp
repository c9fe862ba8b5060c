/*
 * Only registers the type; the base class does the layout.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

KEEL_REGISTER_COMPONENT(HorizontalLayoutGroup, "engine.UI.HorizontalLayoutGroup");

}  // namespace engine
