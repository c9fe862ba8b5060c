// Base of the UI components a player interacts with: its own interactable switch, which the canvas
// groups above it can overrule.
#pragma once

#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class Selectable : public RectComponent {
  KEEL_COMPONENT(Selectable, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  // Its own switch and every canvas group that reaches it.
  bool IsInteractable() const;

 private:
  bool interactable_ = true;
};

}  // namespace engine
