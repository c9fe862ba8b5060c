/*
 * Tracks whether the primary button holds a control down, and combines the control's own switch
 * with the canvas groups above it.
 */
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

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button == 0 && IsInteractable()) pressed_ = true;
}

// Unlike the press, the release does not ask IsInteractable, so a control switched off while held
// still lets go.
void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button == 0) pressed_ = false;
}

void Selectable::OnDisable() {
  pressed_ = false;
  Super::OnDisable();
}

}  // namespace engine
