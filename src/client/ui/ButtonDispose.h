// Removes the click listeners of its node's button when it is destroyed, so that the script callbacks
// they hold go with the button.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class ButtonDispose : public engine::Component {
  KEEL_COMPONENT(ButtonDispose, engine::Component)

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Button> _btn;
};
