// Shows the game time elapsed since it was enabled (when its timing part runs by itself), through the
// localised format of its language part.
#pragma once

#include <memory>

#include "client/ui/ComBase.h"
#include "engine/Component.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ClockComAdd : public engine::Component {
  KEEL_COMPONENT(ClockComAdd, engine::Component)

 public:
  ClockComAdd();

  std::shared_ptr<TimeComBase> tcb = std::make_shared<TimeComBase>();
  std::shared_ptr<LanguageComBase> lcb = std::make_shared<LanguageComBase>();
  float cur_time = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ClockComAdd*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(ClockComAdd*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(ClockComAdd*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(ClockComAdd*));

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;
};

void RegisterClockComAddBindings(script::Binder& binder);
