// A button whose pointer click logs the node's name and hands the node to the scripts' callback,
// instead of raising the button's click listeners.
#pragma once

#include "client/core/Delegates.h"
#include "engine/ui/Button.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ClickButton : public engine::Button {
  KEEL_COMPONENT(ClickButton, engine::Button)

 public:
  ClickButton();

  void OnPointerClick(engine::PointerEventData& eventData) override;

  DelegateSceneNode CilckEvent;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ClickButton*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerClick, void(ClickButton*, engine::PointerEventData*));
};

void RegisterClickButtonBindings(script::Binder& binder);
