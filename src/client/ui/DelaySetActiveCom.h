// Sets nodes active or inactive a time after its node is enabled (a time of 0 waits for the next
// frame) and gives them their configured state back when it is disabled.
#pragma once

#include <vector>

#include "client/ui/SetActiveComParam.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class DelaySetActiveCom : public engine::Component {
  KEEL_COMPONENT(DelaySetActiveCom, engine::Component)

 public:
  DelaySetActiveCom();

  std::vector<DelaySetActiveParam> list;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(DelaySetActiveCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(DelaySetActiveCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(DelaySetActiveCom*));

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine SetLater(DelaySetActiveParam entry);
};

void RegisterDelaySetActiveComBindings(script::Binder& binder);
