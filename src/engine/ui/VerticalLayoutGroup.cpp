/*
 * Registers the column layout component; the placing itself is inherited.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

KEEL_REGISTER_COMPONENT(VerticalLayoutGroup, "engine.UI.VerticalLayoutGroup");

}  // namespace engine
