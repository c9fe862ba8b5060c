#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Selectable, "engine.UI.Selectable");

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::EffectOn(GetNode()).interactable;
}

}  // namespace engine
