#include "engine/ui/Selectable.h"

#include "engine/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Selectable, "engine.UI.Selectable");

void Selectable::DescribeFields(FieldList& fields) {
  fields.Add("interactable", &Selectable::interactable_);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::EffectOn(GetNode()).interactable;
}

}  // namespace engine
