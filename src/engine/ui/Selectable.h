// Base of the UI components a player interacts with: its own interactable switch, which the canvas
// groups above it can overrule, and its pressed look while the primary pointer holds it down.
#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class Selectable : public RectComponent, public IPointerDownHandler, public IPointerUpHandler {
  KEEL_COMPONENT(Selectable, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Its own switch and every canvas group that reaches it.
  bool IsInteractable() const;
  // Held down by the primary pointer since a pointer down, until the pointer up or a disable.
  bool IsPressed() const { return pressed_; }

  // Subclasses that take these too call them first.
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
