/*
 * Finds the button once on wake and empties its click listeners on destroy.
 */
#include "client/ui/ButtonDispose.h"

#include "engine/Node.h"

KEEL_REGISTER_COMPONENT(ButtonDispose, "ButtonDispose")

void ButtonDispose::OnWake() {
  _btn = GetNode().GetComponent<engine::Button>();
}

void ButtonDispose::OnDestroy() {
  if (_btn) _btn->RemoveAllClickListeners();
}
