/*
 * Waking and asking for the rect both go through MakeRect, so either may come first.
 */
#include "engine/ui/RectComponent.h"

#include "engine/Node.h"

namespace engine {

KEEL_REGISTER_COMPONENT(RectComponent, "engine.UI.RectComponent");

RectTransform& RectComponent::GetRectTransform() const {
  return GetNode().MakeRect();
}

void RectComponent::OnWake() {
  GetNode().MakeRect();
}

}  // namespace engine
