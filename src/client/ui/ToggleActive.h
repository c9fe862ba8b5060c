// Flips its own node's active state when asked.
#pragma once

#include "engine/Component.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

// Keeps no state of its own: the node's flag is the only record, so a change made elsewhere is
// what the next Toggle inverts.
class ToggleActive : public engine::Component {
  KEEL_COMPONENT(ToggleActive, engine::Component)

 public:
  ToggleActive();
  void Toggle();

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ToggleActive*));
  KEEL_HOTFIX_SLOT(Hotfix0_Toggle, void(ToggleActive*));
};

void RegisterToggleActiveBindings(script::Binder& binder);
