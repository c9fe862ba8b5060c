// The no-touch watchdog: once armed, tells the scripts once ("main.OnHostEvent_UnClickLimit();") when no
// key or touch was held for un_click_time_limit seconds of game time.
#pragma once

#include "engine/Component.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class TouchEven : public engine::Component {
  KEEL_COMPONENT(TouchEven, engine::Component)

 public:
  TouchEven();

  // Arms the watchdog from now.
  static void Init();

  inline static bool valid = false;
  inline static float last_time = 0;
  inline static float un_click_time_limit = 5;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TouchEven*));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void());
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(TouchEven*));

 protected:
  void OnUpdate() override;
};

void RegisterTouchEvenBindings(script::Binder& binder);
