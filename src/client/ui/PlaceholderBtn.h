// Gives the button on its node a click listener that does nothing, so that a button without script
// listeners still takes clicks (and stops them from reaching what lies below).
#pragma once

#include "engine/Component.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class PlaceholderBtn : public engine::Component {
  KEEL_COMPONENT(PlaceholderBtn, engine::Component)

 public:
  PlaceholderBtn();

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(PlaceholderBtn*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(PlaceholderBtn*));

 protected:
  void OnWake() override;
};

void RegisterPlaceholderBtnBindings(script::Binder& binder);
